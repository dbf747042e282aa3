/*
 * Checks TTable from its arithmetic up to whole tables on screen. The first tests feed column
 * specifications and widths straight to TTableColumnWidths and the header helpers. The later ones
 * build a table from a controller, columns and a theme, give it a size, show it and let events
 * settle before they read its child widgets. The width decides the form: from the required width
 * up the table shows rows under a header, below it a labelled card for each record, so many tests
 * run once in each form. The controller belongs to the test and is declared before the table,
 * which gets a plain pointer and must not outlive it.
 */
#include "table_test_row.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/wrapped_text.h"
#include "qo_widgets/widgets/key_value_section/t_key_value_section.h"
#include "qo_widgets/widgets/list/t_list_view.h"
#include "qo_widgets/widgets/table/t_table.h"
#include "qo_widgets/widgets/table/t_table_text_cell.h"

#include <QPointer>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextLayout>
#include <QtTest>

#include <limits>

namespace {

using Controller = TListController<TableTestRow, int>;
using Header = TTableHeader<TableTestRow, int>;
using Table = TTable<TableTestRow, int>;

// Record i is {i, "Ci", "Name i"}. The position in the list is one less than the id, which matters
// wherever a test compares a card's index with a key.
QList<TableTestRow> rows(int n)
{
    QList<TableTestRow> out;
    for (int i = 1; i <= n; ++i)
        out.append({i, QStringLiteral("C%1").arg(i), QStringLiteral("Name %1").arg(i)});
    return out;
}

// The rows are given directly, so the loader stays empty. Ten rows fit on the one page; a test
// that asks for more would not see them all. Without a mode nothing can be selected and no boxes
// are built.
std::unique_ptr<Controller> controller(int n, TSelectionMode mode = TSelectionMode::none)
{
    return std::make_unique<Controller>(
        [](const TableTestRow &r) { return r.id; }, Controller::Loader{},
        TListControllerOptions<TableTestRow>{.items = rows(n), .itemsPerPage = 10, .selectionMode = mode});
}

// One column of each kind: at most 120, flexible, and at least 80 aligned right. Tests refer to
// them by position, and other expected numbers rest on them, such as the required width of 332.
QList<Header> threeColumns()
{
    return {{.title = QStringLiteral("Code"),
             .value = [](const TableTestRow &r) { return QVariant(r.code); },
             .maxWidth = 120},
            {.title = QStringLiteral("Name"), .value = [](const TableTestRow &r) { return QVariant(r.name); }},
            {.title = QStringLiteral("Id"),
             .value = [](const TableTestRow &r) { return QVariant(r.id); },
             .minWidth = 80,
             .alignment = Qt::AlignRight | Qt::AlignVCenter}};
}

// Starts from the application's current theme and takes the list's animation out, so that sizes
// are not read in the middle of one.
TTableTheme plainTheme()
{
    TTableTheme t = ViewContextX::theme().tableTheme;
    t.listTheme.animationBuilder = nullptr;
    return t;
}

// One event can post others (a layout, then a resize, then a repaint), so several passes are made.
// Tests that need dropped widgets gone send the deferred deletions themselves.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Stands for a column without an upper limit, which is a different case from one with no maximum
// given.
constexpr double inf = std::numeric_limits<double>::infinity();

} // namespace

// Test data travels through Qt's meta-type system, which has to know this type for the alignment
// column of textAlign.
Q_DECLARE_METATYPE(std::optional<Qt::Alignment>)

class TstTable : public QObject
{
    Q_OBJECT

private slots:
    void requiredWidth_data();
    void requiredWidth();
    void columnWidths_data();
    void columnWidths();
    void resolvedWidthsFillTheRow();
    void flexibleWidthsGiveWayToTitles_data();
    void flexibleWidthsGiveWayToTitles();
    void titlesShowWhole();
    void shortValuesKeepOneLine();
    void actionsColumnClamp_data();
    void actionsColumnClamp();
    void textAlign_data();
    void textAlign();
    void valueText();
    void tableOrCardsByWidth_data();
    void tableOrCardsByWidth();
    void cellsLineUpAcrossRows();
    void textCellsWrapAndSelect();
    void textCellLines_data();
    void textCellLines();
    void aTextMeasuredAgainFollowsItsFontAndWidth();
    void cardsShowLabelledValues();
    void eachCardIsMeasuredOnItsOwn();
    void cardsAreBuiltInTheFormOfTheirWidth_data();
    void cardsAreBuiltInTheFormOfTheirWidth();
    void cardsFitTheirTexts_data();
    void cardsFitTheirTexts();
    void selectionBoxes_data();
    void selectionBoxes();
    void keyboardMovesAndActivates();
    void aTableBuiltAnewStandsWhereItStood_data();
    void aTableBuiltAnewStandsWhereItStood();
    void denseTheme();
    void restyleRecoloursTheShownRows_data();
    void restyleRecoloursTheShownRows();
    void newDataOfARowIsShownInPlaceOnlyWhereItsTextsStand_data();
    void newDataOfARowIsShownInPlaceOnlyWhereItsTextsStand();
    void copyWithKeepsWhatIsAbsent();
};

void TstTable::requiredWidth_data()
{
    QTest::addColumn<QList<TTableColumnSpec>>("columns");
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<bool>("expandable");
    QTest::addColumn<double>("required");

    const QList<TTableColumnSpec> three{{}, {}, {}};
    // A column with no limits counts 100 and the whole table adds 32: 3 * 100 + 32 = 332. The box
    // column and the expander column add 50 each, giving 382 and 432.
    QTest::newRow("three plain columns") << three << false << false << 332.0;
    QTest::newRow("selectable") << three << true << false << 382.0;
    QTest::newRow("selectable and expandable") << three << true << true << 432.0;
    // A specification is the minimum, then the maximum. The maximum wins where both are given: 70
    // + 32 = 102.
    QTest::newRow("max counts over min") << QList<TTableColumnSpec>{{40, 70}} << false << false << 102.0;
    // An infinite maximum cannot be added up, so the minimum counts: 80 + 32 = 112. Without a
    // minimum the column counts as a plain one, 100.
    QTest::newRow("infinite max with min") << QList<TTableColumnSpec>{{80, inf}} << false << false << 112.0;
    QTest::newRow("infinite max without min")
        << QList<TTableColumnSpec>{{std::nullopt, inf}} << false << false << 132.0;
    // A minimum of 0 is treated as none given, so the column counts 100 and not 0.
    QTest::newRow("min 0 counts 100") << QList<TTableColumnSpec>{{0, std::nullopt}} << false << false << 132.0;
}

void TstTable::requiredWidth()
{
    QFETCH(QList<TTableColumnSpec>, columns);
    QFETCH(bool, selectable);
    QFETCH(bool, expandable);
    QFETCH(double, required);
    QCOMPARE(TTableColumnWidths::totalRequired(columns, selectable, expandable), required);
}

void TstTable::columnWidths_data()
{
    QTest::addColumn<QList<TTableColumnSpec>>("columns");
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<QList<TTableColumnWidth>>("widths");

    // In a width, true means a fixed number of pixels and false a share of what is left. A maximum
    // or a minimum alone makes the column fixed; neither makes it flexible with a share of 1.
    QTest::newRow("fixed, min, flex") << QList<TTableColumnSpec>{{std::nullopt, 120}, {80, std::nullopt}, {}}
                                      << false << QList<TTableColumnWidth>{{true, 120}, {true, 80}, {false, 1}};
    // The box column is put in front of the data columns with a fixed 50, so the result has one
    // entry more than the specifications.
    QTest::newRow("marker first") << QList<TTableColumnSpec>{{}} << true
                                  << QList<TTableColumnWidth>{{true, 50}, {false, 1}};
    QTest::newRow("infinite max with min is fixed min")
        << QList<TTableColumnSpec>{{80, inf}} << false << QList<TTableColumnWidth>{{true, 80}};
    QTest::newRow("infinite max without min flexes")
        << QList<TTableColumnSpec>{{std::nullopt, inf}} << false << QList<TTableColumnWidth>{{false, 1}};
    // As in the required width, a minimum of 0 counts as none; a fixed column of 0 pixels would be
    // invisible.
    QTest::newRow("min 0 flexes") << QList<TTableColumnSpec>{{0, std::nullopt}} << false
                                  << QList<TTableColumnWidth>{{false, 1}};
}

void TstTable::columnWidths()
{
    QFETCH(QList<TTableColumnSpec>, columns);
    QFETCH(bool, selectable);
    QFETCH(QList<TTableColumnWidth>, widths);
    QCOMPARE(TTableColumnWidths::columns(columns, selectable, false), widths);
}

void TstTable::resolvedWidthsFillTheRow()
{
    // The fixed column leaves 421 - 120 = 301 for three equal shares, which does not divide
    // evenly. The odd pixel must go to one of them rather than leave a gap at the end of the row.
    const QList<int> px = TTableColumnWidths::resolve({{true, 120}, {false, 1}, {false, 1}, {false, 1}}, 421);
    QCOMPARE(px.size(), 4);
    QCOMPARE(px[0], 120);
    QCOMPARE(px[1] + px[2] + px[3], 301);
    // Rounding may make equal shares differ by a pixel, but no more.
    QVERIFY(std::abs(px[1] - px[3]) <= 1);
    // Too narrow: the flexible columns get nothing, never a negative width.
    QCOMPARE(TTableColumnWidths::resolve({{true, 120}, {false, 1}}, 100), (QList<int>{120, 0}));
}

// The third number of a width is the least its title needs, the fourth the width of its whole
// content. Fixed columns are taken off first, then columns whose least is above an equal share are
// held at it, and the rest is shared again.
void TstTable::flexibleWidthsGiveWayToTitles_data()
{
    QTest::addColumn<QList<TTableColumnWidth>>("widths");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("px");
    // Equal shares of 200 are 100 each, above both leasts of 50, so nothing has to be held.
    QTest::newRow("every share above its least")
        << QList<TTableColumnWidth>{{false, 1, 50}, {false, 1, 50}} << 200 << QList<int>{100, 100};
    // The long title keeps its width; the others share what is left.
    QTest::newRow("one least above its share")
        << QList<TTableColumnWidth>{{true, 48}, {false, 1, 120}, {false, 1, 40}, {false, 1, 40}} << 348
        << QList<int>{48, 120, 90, 90};
    // Shares of 100 hold the first column at 130. The remaining 170 would give 85 each, which is
    // now below the second's 95, so it is held too and the third gets 75. One pass over the
    // columns would miss this.
    QTest::newRow("a held column leaves another below its least")
        << QList<TTableColumnWidth>{{false, 1, 130}, {false, 1, 95}, {false, 1, 10}} << 300
        << QList<int>{130, 95, 75};
    // A time keeps its one line; the long notes take what is left and wrap.
    QTest::newRow("the narrowest content whole first")
        << QList<TTableColumnWidth>{{false, 1, 40, 150}, {false, 1, 40, 600}} << 250 << QList<int>{150, 100};
    // Neither content of 300 fits into 250, so neither is favoured and both get the equal share of
    // 125.
    QTest::newRow("no room for a whole content: titles only")
        << QList<TTableColumnWidth>{{false, 1, 40, 300}, {false, 1, 40, 300}} << 250 << QList<int>{125, 125};
    // After the fixed 50 there are 150 left for leasts of 200 and 100. They are scaled down two to
    // one, to 100 and 50, so the row still adds up to 200.
    QTest::newRow("no room for every least: in proportion")
        << QList<TTableColumnWidth>{{true, 50}, {false, 1, 200}, {false, 1, 100}} << 200
        << QList<int>{50, 100, 50};
}

void TstTable::flexibleWidthsGiveWayToTitles()
{
    QFETCH(QList<TTableColumnWidth>, widths);
    QFETCH(int, width);
    QFETCH(QList<int>, px);
    QCOMPARE(TTableColumnWidths::resolve(widths, width), px);
}

// Many columns in a table just wide enough for them: the long title shows on one line,
// and the rows keep the header's columns.
void TstTable::titlesShowWhole()
{
    auto c = controller(2);
    QList<Header> columns{{.title = QStringLiteral("Trades Person Number"),
                           .value = [](const TableTestRow &r) { return QVariant(r.name); }}};
    // Eight more columns make the equal shares small. The long title needs more than its share and
    // has to take it from these.
    for (int i = 0; i < 8; ++i)
        columns.append({.title = QStringLiteral("C%1").arg(i),
                        .value = [](const TableTestRow &r) { return QVariant(r.id); }});
    Table table(columns, plainTheme(), c.get());
    // The smallest width at which the table still shows rows, and so the tightest a header can
    // get.
    table.resize(int(table.requiredWidth()), 500);
    table.show();
    settle();
    QVERIFY(!table.isCardView());
    const auto titles = table.rowHeader()->findChildren<QLabel *>();
    QCOMPARE(titles.size(), columns.size());
    for (const QLabel *title : titles) {
        QVERIFY2(title->width() >= title->fontMetrics().horizontalAdvance(title->text()),
                 qPrintable(title->text()));
        // The label has the height its text needs at this width, and the next check says that this
        // is a single line.
        QCOMPARE(title->height(), title->heightForWidth(title->width()));
        QCOMPARE(title->height(), title->fontMetrics().height());
    }
    const auto header = table.rowHeader()->cells();
    // The first pair of columnRects belongs to the title column; its second number is the width.
    // Header and rows must agree, or the values would stand beside their titles.
    const auto card = table.findChildren<TTableRowCard *>().first()->cells();
    QCOMPARE(card->columnRects(card->geometry().width()).at(0).second,
             header->columnRects(header->geometry().width()).at(0).second);
}

// Columns too tight for every text: a scan time keeps its "PM" on its line while a long
// note wraps, and a new page of longer times widens the column.
void TstTable::shortValuesKeepOneLine()
{
    // The column reads this variable by reference, so assigning to it later changes what the
    // column returns.
    QString time = QStringLiteral("02-11-2026 02:45 PM");
    auto c = controller(3);
    QList<Header> columns{
        {.title = QStringLiteral("Scan Time"), .value = [&time](const TableTestRow &) { return QVariant(time); }},
        {.title = QStringLiteral("Notes"), .value = [](const TableTestRow &) {
             return QVariant(QStringLiteral("Returned after the shift because the part was the wrong size"));
         }}};
    for (int i = 0; i < 4; ++i)
        columns.append({.title = QStringLiteral("C%1").arg(i),
                        .value = [](const TableTestRow &r) { return QVariant(r.id); }});
    Table table(columns, plainTheme(), c.get());
    // Just above the required width: still rows, but too little room for the whole note.
    table.resize(int(table.requiredWidth()) + 20, 500);
    table.show();
    settle();
    QVERIFY(!table.isCardView());
    // Looked up on each call, because an update may replace the row's card. findChildren does not
    // promise row order, hence the sort by index.
    const auto firstRow = [&table] {
        auto cards = table.findChildren<TTableRowCard *>();
        std::sort(cards.begin(), cards.end(), [](auto *a, auto *b) { return a->index() < b->index(); });
        return cards.first()->cellsRow();
    };
    const TTableTextCell *scan = firstRow()->textAt(0);
    const QFontMetrics fm(scan->font());
    // The cell was given the height it needs, and the next line checks that this is one line of
    // text.
    QCOMPARE(scan->geometry().height(), scan->heightForWidth(scan->geometry().width()));
    QCOMPARE(scan->heightForWidth(scan->geometry().width()), fm.height());
    // The note has to wrap. If it fitted on one line, the columns would not be tight and the test
    // would show nothing.
    QVERIFY(firstRow()->textAt(1)->heightForWidth(firstRow()->textAt(1)->geometry().width()) > fm.height());

    time = QStringLiteral("Wednesday 02-11-2026 02:45 PM");
    // The new time alone tells the table nothing; updating the record makes it ask the columns for
    // their values again. The id stays 1, so it is still the same row.
    c->updateItem(c->state().displayItems.first().data(),
                  TableTestRow{1, QStringLiteral("C1"), QStringLiteral("x")});
    settle();
    QTRY_COMPARE(firstRow()->textAt(0)->text(), time);
    const TTableTextCell *longer = firstRow()->textAt(0);
    QTRY_COMPARE(longer->heightForWidth(longer->geometry().width()), fm.height());
    // Checks the height the cell really got as well as the one measured, so a row that kept an old
    // layout would fail.
    QCOMPARE(longer->geometry().height(), fm.height());
}

void TstTable::actionsColumnClamp_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<double>("maxWidth");
    // The width of 50 for each button is kept between 75 and 150: one button gives 50, raised to
    // 75; two give 100; four give 200, lowered to 150.
    QTest::newRow("1") << 1 << 75.0;
    QTest::newRow("2") << 2 << 100.0;
    QTest::newRow("3") << 3 << 150.0;
    QTest::newRow("4") << 4 << 150.0;
    QTest::newRow("5") << 5 << 150.0;
}

void TstTable::actionsColumnClamp()
{
    QFETCH(int, buttons);
    QFETCH(double, maxWidth);
    const Header h = Header::actions(
        [](const TListItem<TableTestRow, int> &) { return QList<TButtonGroupItem>(); }, std::nullopt,
        50.0 * buttons);
    QCOMPARE(h.title, QStringLiteral("Actions"));
    QCOMPARE(*h.maxWidth, maxWidth);
    QCOMPARE(*h.alignment, Qt::Alignment(Qt::AlignCenter));
    // Called without the third argument, the column gets no maximum at all.
    QVERIFY(!Header::actions({}, 100.0).maxWidth);
}

// The text keeps the horizontal part of a cell's alignment: top or bottom drops out, and centred
// both ways becomes centred horizontally. With no alignment the text goes to the left.
void TstTable::textAlign_data()
{
    QTest::addColumn<std::optional<Qt::Alignment>>("alignment");
    QTest::addColumn<Qt::Alignment>("text");
    QTest::newRow("null") << std::optional<Qt::Alignment>() << Qt::Alignment(Qt::AlignLeft);
    QTest::newRow("topLeft") << std::optional<Qt::Alignment>(Qt::AlignTop | Qt::AlignLeft)
                             << Qt::Alignment(Qt::AlignLeft);
    QTest::newRow("bottomRight") << std::optional<Qt::Alignment>(Qt::AlignBottom | Qt::AlignRight)
                                 << Qt::Alignment(Qt::AlignRight);
    QTest::newRow("topCenter") << std::optional<Qt::Alignment>(Qt::AlignTop | Qt::AlignHCenter)
                               << Qt::Alignment(Qt::AlignHCenter);
    QTest::newRow("center") << std::optional<Qt::Alignment>(Qt::AlignCenter) << Qt::Alignment(Qt::AlignHCenter);
}

void TstTable::textAlign()
{
    QFETCH(std::optional<Qt::Alignment>, alignment);
    QFETCH(Qt::Alignment, text);
    QCOMPARE(TTableHeaderX::textAlign(alignment), text);
}

void TstTable::valueText()
{
    const TableTestRow row{7, QStringLiteral("A"), QStringLiteral("B")};
    Header none{.title = QStringLiteral("x")};
    // A column without a value function, like one whose function returns an invalid QVariant,
    // gives an empty text. Other values are turned into text, so 7 becomes "7".
    QCOMPARE(none.getValue(row), QString());
    Header null{.title = QStringLiteral("x"), .value = [](const TableTestRow &) { return QVariant(); }};
    QCOMPARE(null.getValue(row), QString());
    Header number{.title = QStringLiteral("x"), .value = [](const TableTestRow &r) { return QVariant(r.id); }};
    QCOMPARE(number.getValue(row), QStringLiteral("7"));
}

void TstTable::tableOrCardsByWidth_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("forceCards");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("cards");
    // The delta is added to the required width of 332. At 332 there is room for rows, at 331 there
    // is not; forced cards and a grid win over any width.
    QTest::newRow("exactly wide enough") << 0 << false << false << false;
    QTest::newRow("one pixel narrower") << -1 << false << false << true;
    QTest::newRow("wider") << 200 << false << false << false;
    QTest::newRow("forced cards") << 200 << true << false << true;
    QTest::newRow("grid") << 200 << false << true << true;
}

void TstTable::tableOrCardsByWidth()
{
    QFETCH(int, delta);
    QFETCH(bool, forceCards);
    QFETCH(bool, grid);
    QFETCH(bool, cards);
    auto c = controller(3);
    TTableTheme theme = plainTheme();
    // Set only when the row of test data asks for it, so the other cases run with the theme's own
    // setting.
    if (forceCards)
        theme.forceCardStyle = true;
    if (grid)
        theme.listTheme.grid = TGridMode::masonry;
    Table table(threeColumns(), theme, c.get());
    // 120 fixed + 100 flexible + 80 minimum + 32.
    QCOMPARE(table.requiredWidth(), 332.0);
    table.resize(332 + delta, 400);
    table.show();
    settle();
    QCOMPARE(table.isCardView(), cards);
    // The two forms exclude each other: mobile cards without row cards and header, or row cards
    // with a header.
    QCOMPARE(table.findChildren<TTableMobileCard *>().isEmpty(), !cards);
    QCOMPARE(table.findChildren<TTableRowCard *>().isEmpty(), cards);
    QCOMPARE(table.rowHeader() != nullptr, !cards);
}

void TstTable::cellsLineUpAcrossRows()
{
    auto c = controller(4);
    Table table(threeColumns(), plainTheme(), c.get());
    table.resize(700, 500);
    table.show();
    settle();
    const auto cards = table.findChildren<TTableRowCard *>();
    QCOMPARE(cards.size(), 4);
    // The fixed "Code" column has the same width in the header and in every row, and
    // every row puts its cells at the same places.
    const auto headerCols = table.rowHeader()->cells()->columnRects(
        table.rowHeader()->cells()->geometry().width());
    QCOMPARE(headerCols[0].second, 120);
    // Holds the cell places of the first row looked at; the others must match it exactly, whatever
    // their texts.
    QList<QPair<int, int>> first;
    for (TTableRowCard *card : cards) {
        const auto cols = card->cells()->columnRects(card->cells()->geometry().width());
        QCOMPARE(cols[0].second, 120);
        QCOMPARE(cols[2].second, 80);
        if (first.isEmpty())
            first = cols;
        QCOMPARE(cols, first);
    }
    // The right-aligned column's text ends at the cell's end.
    const TTableTextCell *id = cards.first()->cellsRow()->textAt(2);
    QVERIFY(id);
    QCOMPARE(id->text(), QStringLiteral("1"));
    QVERIFY(id->textAlign() & Qt::AlignRight);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. The cell ends where
    // the column's start plus its width does, less the padding.
    QCOMPARE(id->geometry().right() + 1, first[2].first + first[2].second - TTableCellsLayout::cellPadding);
}

void TstTable::textCellsWrapAndSelect()
{
    auto c = std::make_unique<Controller>(
        [](const TableTestRow &r) { return r.id; }, Controller::Loader{},
        TListControllerOptions<TableTestRow>{
            .items = {{1, "C1", "Short"}, {2, "C2", QStringLiteral("a long name ").repeated(12).trimmed()}},
            .itemsPerPage = 10});
    Table table(threeColumns(), plainTheme(), c.get());
    // Above the required 332, so rows are shown, but the name column gets about 220 at most once
    // 120 and 80 are taken. The long name cannot fit on one line there.
    table.resize(420, 500);
    table.show();
    settle();
    QVERIFY(!table.isCardView());
    auto cards = table.findChildren<TTableRowCard *>();
    QCOMPARE(cards.size(), 2);
    std::sort(cards.begin(), cards.end(), [](auto *a, auto *b) { return a->index() < b->index(); });
    // The long name wraps inside its column and the row grows to hold every line.
    TTableCellsRow *longRow = cards[1]->cellsRow();
    const TTableTextCell *name = longRow->textAt(1);
    const QFontMetrics fm(name->font());
    // Three lines or more, and narrower than the text on one line: together they show that the
    // name wraps and is not just cut off.
    QVERIFY(name->geometry().height() >= 3 * fm.height());
    QVERIFY(name->geometry().width() < fm.horizontalAdvance(name->text()));
    QVERIFY(cards[1]->height() > cards[0]->height());
    QVERIFY(longRow->height() >= name->geometry().bottom());
    // The row gives the texts of its columns in order. Screen readers get the same texts joined
    // into one name, since painted cells are not widgets they could visit.
    QCOMPARE(cards[0]->cellsRow()->texts(), (QStringList{"C1", "Short", "1"}));
    QCOMPARE(cards[0]->cellsRow()->accessibleName(), QStringLiteral("C1, Short, 1"));

    // A press on a painted text puts a selectable label with that text over it.
    QVERIFY(longRow->findChildren<QLabel *>().isEmpty());
    // The events go to the row because the cell is painted by it and has no widget of its own. The
    // press lies two pixels inside the cell, and the drag ends at its centre so that some text is
    // selected.
    QTest::mousePress(longRow, Qt::LeftButton, {}, name->geometry().topLeft() + QPoint(2, 2));
    QTest::mouseMove(longRow, name->geometry().center());
    QTest::mouseRelease(longRow, Qt::LeftButton, {}, name->geometry().center());
    const auto labels = longRow->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->text(), name->text());
    QVERIFY(labels.first()->textInteractionFlags() & Qt::TextSelectableByMouse);
    // The label lies exactly over the painted text, so the words do not jump when it appears.
    QCOMPARE(labels.first()->geometry(), name->geometry());
    QVERIFY(labels.first()->hasSelectedText()); // the drag selected part of it
    // The cell knows that a label now stands in its place.
    QVERIFY(name->isCovered());
}

void TstTable::textCellLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fitsIn"); // the cell is as wide as this text
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << "Assembly"
                          << "Assembly" << QStringList{"Assembly"};
    // The blank stays at the end of the line it breaks, so the first line is "Final " with its
    // blank.
    QTest::newRow("breaks at the blank") << "Final assembly"
                                         << "assembly" << QStringList{"Final ", "assembly"};
    // No blank to break at: the address breaks after its '@' and dots, not at the edge.
    QTest::newRow("e-mail wider than the cell")
        << "felix.andersen@quarrylane.example"
        << "felix.andersen@" << QStringList{"felix.andersen@", "quarrylane.", "example"};
    // The break comes after a hyphen, so the hyphen stays on the upper line. The last hyphen that
    // still fits is the one used.
    QTest::newRow("code wider than the cell") << "ab-cd-ef"
                                              << "ab-cd-" << QStringList{"ab-cd-", "ef"};
    QTest::newRow("word wider than the cell, no natural point") << "abcdefgh"
                                                                << "abcd" << QStringList{"abcd", "efgh"};
    // A date over its time: both lines show, however wide the cell.
    QTest::newRow("two-line value") << "16 Dec 2026\n08:00"
                                    << "16 Dec 2026 08:00 and more" << QStringList{"16 Dec 2026", "08:00"};
}

void TstTable::textCellLines()
{
    QFETCH(QString, text);
    QFETCH(QString, fitsIn);
    QFETCH(QStringList, lines);
    const QFont font = ViewContextX::font(nullptr, 14, QFont::Normal);
    const TTableTextCell cell(text, font, Qt::black, Qt::AlignLeft);
    const QFontMetrics fm(font);
    // Two pixels of slack, so that rounding in the font metrics does not push the last letter onto
    // a new line.
    const int width = fm.horizontalAdvance(fitsIn) + 2;
    // The height divided by the height of a line, rounded, gives the number of lines.
    QCOMPARE(qRound(double(cell.heightForWidth(width)) / fm.height()), lines.size());
    // What is painted is laid out the same way: every line within the cell.
    const QString laidOut = WrappedText::prepared(text, font, width);
    QTextLayout layout(laidOut, font);
    layout.setTextOption(WrappedText::option(Qt::AlignLeft));
    layout.beginLayout();
    QStringList shown;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QVERIFY(line.naturalTextWidth() <= width);
        // Preparing puts zero-width spaces at break points and line separators in place of line
        // feeds. Both are taken out to compare the visible text.
        shown
            << laidOut.mid(line.textStart(), line.textLength()).remove(QChar(0x200B)).remove(QChar::LineSeparator);
    }
    layout.endLayout();
    QCOMPARE(shown, lines);
}

// Heights are kept once measured: a text measured again at another width or in another
// font is measured anew, not given the height it had before.
void TstTable::aTextMeasuredAgainFollowsItsFontAndWidth()
{
    const QString text = QStringLiteral("Final assembly");
    const QFont small = ViewContextX::font(nullptr, 14, QFont::Normal);
    const QFont large = ViewContextX::font(nullptr, 28, QFont::Normal);
    // Twice what the large font needs, so either font fits on one line and the difference in
    // height comes from the font alone.
    const int wide = QFontMetrics(large).horizontalAdvance(text) * 2;
    // Room for "assembly" but not for both words, which gives two lines.
    const int narrow = QFontMetrics(small).horizontalAdvance(QStringLiteral("assembly")) + 2;
    const int oneLine = WrappedText::height(text, small, Qt::AlignLeft, wide);
    QCOMPARE(WrappedText::height(text, small, Qt::AlignLeft, wide), oneLine);
    QCOMPARE(qRound(double(WrappedText::height(text, small, Qt::AlignLeft, narrow)) / oneLine), 2);
    QVERIFY(WrappedText::height(text, large, Qt::AlignLeft, wide) > oneLine);
    // Asks for the first combination again after the others, which must not have replaced its
    // height.
    QCOMPARE(WrappedText::height(text, small, Qt::AlignLeft, wide), oneLine);
}

void TstTable::cardsShowLabelledValues()
{
    auto c = controller(2);
    Table table(threeColumns(), plainTheme(), c.get());
    // Below the required 332, so each record becomes a card with the column titles as labels.
    table.resize(300, 500);
    table.show();
    settle();
    const auto cards = table.findChildren<TTableMobileCard *>();
    QCOMPARE(cards.size(), 2);
    QStringList texts;
    // Collects the texts of the first card and looks for titles and values in any order; the
    // places of the labels are left to other tests.
    for (QLabel *l : cards.first()->findChildren<QLabel *>())
        texts << l->text();
    for (const QString &t : {QStringLiteral("Code"), QStringLiteral("C1"), QStringLiteral("Name"),
                             QStringLiteral("Name 1"), QStringLiteral("Id")})
        QVERIFY2(texts.contains(t), qPrintable(t));
}

// Cards whose values differ in length each lay their pairs out by their own widths, as
// a section alone would: a long value on one card does not widen the cells of another.
void TstTable::eachCardIsMeasuredOnItsOwn()
{
    // The two records differ in the length of name and address, while username and phone are the
    // same. Any difference in layout therefore comes from the first two.
    const QList<TableTestRow> people{{1, QStringLiteral("al@x.example"), QStringLiteral("Al Ng")},
                                     {2, QStringLiteral("bartholomew.fitzgerald@quarrylane.example"),
                                      QStringLiteral("Bartholomew Fitzgerald-Hughes")}};
    Controller c([](const TableTestRow &r) { return r.id; }, Controller::Loader{},
                 TListControllerOptions<TableTestRow>{.items = people, .itemsPerPage = 10});
    const QString user = QStringLiteral("jdoe");
    const QString phone = QStringLiteral("0400 000 000");
    const QList<Header> columns{
        {.title = QStringLiteral("Name"), .value = [](const TableTestRow &r) { return QVariant(r.name); }},
        {.title = QStringLiteral("Username"), .value = [user](const TableTestRow &) { return QVariant(user); }},
        {.title = QStringLiteral("Email"), .value = [](const TableTestRow &r) { return QVariant(r.code); }},
        {.title = QStringLiteral("Phone Number"),
         .value = [phone](const TableTestRow &) { return QVariant(phone); }}};
    TTableTheme theme = plainTheme();
    // Four plain columns need 4 * 100 + 32 = 432, so at 640 the table would show rows if cards
    // were not forced.
    theme.forceCardStyle = true;
    Table table(columns, theme, &c);
    table.resize(640, 700);
    table.show();
    settle();
    const auto cards = table.findChildren<TTableMobileCard *>();
    QCOMPARE(cards.size(), 2);
    // The left edge of each title, measured inside its section and listed in a fixed order, so two
    // sections can be compared wherever they stand.
    const auto labelsAt = [](QWidget *section) {
        QList<int> xs;
        for (const char *key : {"Name", "Username", "Email", "Phone Number"})
            for (QLabel *label : section->findChildren<QLabel *>())
                if (label->text() == QLatin1String(key))
                    xs << label->mapTo(section, QPoint()).x();
        return xs;
    };
    QList<QList<int>> shown;
    for (TTableMobileCard *card : cards) {
        TKeyValueSection *section = card->section();
        QVERIFY(section->isGridForm());
        // Goes by the card's own index, since the order of findChildren need not be that of the
        // records.
        const TableTestRow &row = people.at(card->index());
        // The yardstick: a section outside any table with the same pairs and the same size.
        // Whatever the card's neighbours are, its titles must stand where these do.
        TKeyValueSection alone({{.label = QStringLiteral("Name"), .value = row.name},
                                {.label = QStringLiteral("Username"), .value = user},
                                {.label = QStringLiteral("Email"), .value = row.code},
                                {.label = QStringLiteral("Phone Number"), .value = phone}});
        alone.resize(section->size());
        alone.show();
        settle();
        QTRY_COMPARE(labelsAt(section), labelsAt(&alone));
        shown << labelsAt(section);
    }
    // Makes sure four titles were found; two empty lists would have compared equal above.
    QCOMPARE(shown.first().size(), 4);
    // The two cards differ from each other, so they were not laid out by a common width.
    QVERIFY(shown.first() != shown.last());
}

void TstTable::cardsAreBuiltInTheFormOfTheirWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("grid");
    QTest::newRow("wide: grid") << 640 << true;
    QTest::newRow("narrow: lines") << 300 << false;
}

// A card's pairs built first in the other form and again as it is placed cost every card
// built twice: a row changed in a shown list (a tick) waited for both.
void TstTable::cardsAreBuiltInTheFormOfTheirWidth()
{
    QFETCH(int, width);
    QFETCH(bool, grid);
    // An application-wide filter that counts children taken out of a key-value section. A section
    // that builds one form and then swaps it for the other drops the first one's widgets, and that
    // is what gets counted.
    struct FormsDropped : QObject
    {
        int count = 0;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::ChildRemoved && qobject_cast<TKeyValueSection *>(watched))
                ++count;
            // Just watches: the events go on to their receivers unchanged.
            return false;
        }
    } dropped;
    auto c = controller(3);
    TTableTheme theme = plainTheme();
    theme.forceCardStyle = true;
    Table table(threeColumns(), theme, c.get());
    table.resize(width, 700);
    table.show();
    settle();
    // Installed after the first showing has settled, so only the update of row 2 is counted.
    qApp->installEventFilter(&dropped);
    c->updateItemByKey(2, {2, QStringLiteral("C2"), QStringLiteral("Name 2, renamed")});
    settle();
    // Taken off before the deferred deletions are sent, so widgets destroyed by these do not
    // count. The deletions are needed because a replaced card would otherwise still be found,
    // making four.
    qApp->removeEventFilter(&dropped);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto cards = table.findChildren<TTableMobileCard *>();
    QCOMPARE(cards.size(), 3);
    for (TTableMobileCard *card : cards)
        QCOMPARE(card->section()->isGridForm(), grid);
    QCOMPARE(dropped.count, 0);
}

void TstTable::cardsFitTheirTexts_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("phone") << 420;
    QTest::newRow("narrow phone") << 360;
    QTest::newRow("one line per pair") << 280;
}

// A card is as tall as what it shows (no blank band below its pairs), and every text
// shows whole: a time must not lose its "PM".
void TstTable::cardsFitTheirTexts()
{
    QFETCH(int, width);
    auto c = controller(3);
    QList<Header> columns = threeColumns();
    for (const QString &title : {QStringLiteral("Company"), QStringLiteral("Hours")})
        columns.append({.title = title, .value = [](const TableTestRow &r) { return QVariant(r.id * 7); }});
    columns.append({.title = QStringLiteral("Changed"),
                    .value = [](const TableTestRow &) { return QVariant(QStringLiteral("02-11-2026 02:45 PM")); },
                    .minWidth = 150});
    Table table(columns, plainTheme(), c.get());
    // The columns need 332 + 200 + 150 = 682, so the table starts with rows. Shrinking it
    // afterwards switches to cards, as when a window is made narrow, and their heights must
    // follow.
    table.resize(1280, 900);
    table.show();
    settle();
    table.resize(width, 900);
    settle();
    const auto cards = table.findChildren<TTableMobileCard *>();
    QCOMPARE(cards.size(), 3);
    for (TTableMobileCard *card : cards) {
        TKeyValueSection *section = card->section();
        // Maps the lower edge of the section into the card; what is left below it is the blank
        // band, of which 16 are allowed.
        const int below = card->height() - section->mapTo(card, QPoint(0, section->height())).y();
        QVERIFY2(below <= 16, qPrintable(QString::number(below)));
        for (QLabel *label : section->findChildren<QLabel *>()) {
            if (!label->isVisibleTo(section))
                continue;
            // A wrapped label needs the height for the width it was given; with less, its last
            // line would be cut.
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
            QVERIFY2(label->width() > 0, qPrintable(label->text()));
        }
    }
}

void TstTable::selectionBoxes_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("table") << 700;
    QTest::newRow("cards") << 300;
}

void TstTable::selectionBoxes()
{
    QFETCH(int, width);
    {
        // Without selection no row has a box, in either view.
        auto none = controller(2);
        Table table(threeColumns(), plainTheme(), none.get());
        table.resize(width, 400);
        table.show();
        settle();
        QVERIFY(table.findChildren<QCheckBox *>().isEmpty());
    }
    auto c = controller(3, TSelectionMode::multiple);
    Table table(threeColumns(), plainTheme(), c.get());
    // With the box column 382 are needed: 750 still shows rows, and 350 still shows cards.
    table.resize(width + 50, 400); // the box column needs 50 more
    table.show();
    settle();
    QCheckBox *rowBox = nullptr;
    // Takes the first row's box by its accessible name, which keeps the header's box for all rows
    // out.
    for (QCheckBox *box : table.findChildren<QCheckBox *>())
        if (box->accessibleName() == QStringLiteral("Select row") && !rowBox)
            rowBox = box;
    QVERIFY(rowBox);
    rowBox->click();
    settle();
    QCOMPARE(c->selectedCount(), 1);
    // Cards have no header, so the box for all rows is checked in the table form only.
    if (table.rowHeader()) {
        QCOMPARE(table.rowHeader()->selectAllBox()->checkState(), Qt::PartiallyChecked);
        // With one of three rows selected the box is half ticked. A click from there clears the
        // selection, and the next one selects all three.
        table.rowHeader()->selectAllBox()->click(); // some selected: clears
        settle();
        QCOMPARE(c->selectedCount(), 0);
        table.rowHeader()->selectAllBox()->click();
        settle();
        QCOMPARE(c->selectedCount(), 3);
        QCOMPARE(table.rowHeader()->selectAllBox()->checkState(), Qt::Checked);
    }
}

void TstTable::keyboardMovesAndActivates()
{
    auto c = controller(5);
    QList<int> activated;
    // The callback stores the key and not the position, so the third row is recorded as 3.
    Table table(threeColumns(), plainTheme(), c.get(),
                {.onActivate = [&](const TListItem<TableTestRow, int> &row) { activated.append(row.key()); }});
    table.resize(700, 500);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    settle();
    table.setFocus();
    settle();
    // Taking the focus puts the keyboard on the first row without any key pressed.
    QCOMPARE(table.currentRow(), 0);
    QTest::keyClick(&table, Qt::Key_Down);
    QTest::keyClick(&table, Qt::Key_Down);
    // Two steps down from 0 reach index 2, the record with id 3, which Return then activates.
    QCOMPARE(table.currentRow(), 2);
    QTest::keyClick(&table, Qt::Key_Return);
    QCOMPARE(activated, QList<int>{3});
    QTest::keyClick(&table, Qt::Key_End);
    QTest::keyClick(&table, Qt::Key_Down); // stays on the last row
    QCOMPARE(table.currentRow(), 4);
    settle();
    // Counts the cards drawn as current: moving on must have cleared the mark of each earlier row.
    int marked = 0;
    for (TTableRowCard *card : table.findChildren<TTableRowCard *>())
        marked += card->isCurrent() ? 1 : 0;
    QCOMPARE(marked, 1);
}

void TstTable::aTableBuiltAnewStandsWhereItStood_data()
{
    QTest::addColumn<int>("width");
    // The fourth column raises the required width to 432, so 1000 shows rows and 400 shows cards.
    QTest::newRow("rows") << 1000;
    QTest::newRow("cards") << 400;
}

// A new theme builds the table's list anew (a page that puts a refused tick back): the new
// list stands where the old one was scrolled, with the keyboard on the same row's control.
void TstTable::aTableBuiltAnewStandsWhereItStood()
{
    QFETCH(int, width);
    auto c = controller(10);
    QList<Header> headers = threeColumns();
    // The button carries the record's id as its text, so the row it belongs to can be told after
    // the widgets were replaced.
    headers.append({.title = QStringLiteral("Do"), .builder = [](const Table::Item &row, int, QWidget *parent) {
                        auto *button = new QPushButton(QString::number(row.data().id), parent);
                        button->setObjectName(QStringLiteral("do"));
                        return button;
                    }});
    Table table(headers, plainTheme(), c.get());
    // Too low for ten rows, so that there is something to scroll.
    table.resize(width, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowActive(&table));
    settle();
    // Picks the list that is visible, since the one replaced may still be a child of the table
    // until its deletion is carried out. It is called anew each time for that reason.
    const auto view = [&table]() -> TListView * {
        for (TListView *v : table.findChildren<TListView *>())
            if (v->isVisible())
                return v;
        return nullptr;
    };
    QScrollBar *bar = view()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // Half way down, so a new list that starts at the top or jumps to the end would be noticed.
    bar->setValue(bar->maximum() / 2);
    settle();
    QPushButton *button = nullptr;
    // Looks for a button lying wholly inside the visible part, so focusing it is like reaching a
    // row the user can see.
    for (QPushButton *b : table.findChildren<QPushButton *>(QStringLiteral("do")))
        if (!button && b->isVisible()
            && view()->viewport()->rect().contains(QRect(b->mapTo(view()->viewport(), QPoint()), b->size())))
            button = b;
    QVERIFY(button);
    // Kept as text because the button itself does not survive the rebuild.
    const QString row = button->text();
    // Reached by Tab: the list shows the whole row first.
    button->setFocus(Qt::TabFocusReason);
    settle();
    // Read after the focus was set, as that may have scrolled the list a little further.
    const int offset = bar->value();

    table.setTheme(plainTheme());
    settle();
    // A different scroll bar proves that the list was really built anew. The old pointer is
    // compared but never followed.
    QVERIFY(view() && view()->verticalScrollBar() != bar);
    QCOMPARE(view()->verticalScrollBar()->value(), offset);
    auto *focus = qobject_cast<QPushButton *>(QApplication::focusWidget());
    // On failure the message names the class that has the focus, or "nowhere" if no widget has it.
    QVERIFY2(focus && focus->objectName() == QStringLiteral("do"),
             QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nowhere");
    QCOMPARE(focus->text(), row);
}

void TstTable::denseTheme()
{
    TTableTheme t = plainTheme();
    t.dense = true;
    // effective() gives the values the table works with: dense replaces the paddings, margin and
    // radius and leaves the text style alone. A theme that is not dense keeps its padding of 12.
    const TTableTheme e = t.effective();
    QCOMPARE(e.headerTheme.padding, QMarginsF(6, 4, 6, 4));
    QCOMPARE(e.rowCardTheme.padding, QMarginsF(6, 4, 6, 4));
    QCOMPARE(e.rowCardTheme.margin, QMarginsF(0, 1, 0, 1));
    QCOMPARE(e.rowCardTheme.borderRadius, 4.0);
    QCOMPARE(e.rowCardTheme.textStyle, t.rowCardTheme.textStyle);
    QCOMPARE(plainTheme().effective().rowCardTheme.padding, QMarginsF(12, 12, 12, 12));
}

void TstTable::restyleRecoloursTheShownRows_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("table") << 700;
    QTest::newRow("cards") << 300;
}

// A new look of the same shape reaches the rows already shown without building them
// again, and the rows built later; a row's own colour is asked again.
void TstTable::restyleRecoloursTheShownRows()
{
    QFETCH(int, width);
    // Selection is needed for the last part, where selecting a row makes the table build it again.
    auto c = controller(3, TSelectionMode::multiple);
    const QColor tint(0x20, 0x40, 0x60);
    // Off while the rows are built and switched on just before the restyle, so the tint can only
    // show if the colour function is asked again.
    bool tinted = false;
    Table::Options options;
    options.rowColor = [&tinted, tint](const Table::Item &row, int) -> std::optional<QColor> {
        if (tinted && row.data().id == 2)
            return tint;
        return std::nullopt;
    };
    Table table(threeColumns(), plainTheme(), c.get(), options);
    table.resize(width, 400);
    table.show();
    settle();
    // Row cards and mobile cards share the base TCard, which lets the same checks run in both
    // forms. Other cards inside the table are left out.
    const auto cards = [&table] {
        QList<TCard *> out;
        for (TCard *card : table.findChildren<TCard *>())
            if (qobject_cast<TTableRowCard *>(card) || qobject_cast<TTableMobileCard *>(card))
                out.append(card);
        return out;
    };
    const QList<TCard *> before = cards();
    QCOMPARE(before.size(), 3);
    // In the card form there is no header and this stays null. In the table form it would turn
    // null if the header were deleted.
    const QPointer<TTableRowHeader> header = table.rowHeader();

    TTableTheme other = plainTheme();
    // The same colours go into both card themes, so the expected values do not depend on the form.
    other.rowCardTheme.color = other.mobileCardTheme.color = QColor(0x11, 0x22, 0x33);
    other.rowCardTheme.selectedColor = other.mobileCardTheme.selectedColor = QColor(0x44, 0x55, 0x66);
    other.rowCardTheme.textStyle.color = QColor(0xAA, 0xBB, 0xCC);
    other.headerTheme.textStyle.color = QColor(0xDD, 0xEE, 0xFF);
    tinted = true;
    table.restyle(other);
    settle();
    // The same pointers in the same order: the cards were recoloured and not replaced.
    QCOMPARE(cards(), before);
    QCOMPARE(table.rowHeader(), header.data());
    for (TCard *card : before) {
        const int index = table.isCardView() ? qobject_cast<TTableMobileCard *>(card)->index()
                                             : qobject_cast<TTableRowCard *>(card)->index();
        // Index 1 is the record with id 2, whose own tint wins over the theme's colour.
        QCOMPARE(card->config().color, std::optional<QColor>(index == 1 ? tint : QColor(0x11, 0x22, 0x33)));
        if (auto *row = qobject_cast<TTableRowCard *>(card)) {
            int texts = 0;
            for (int i = 0; i < row->cells()->count(); ++i)
                if (const TTableTextCell *text = row->cellsRow()->textAt(i)) {
                    QCOMPARE(text->color(), QColor(0xAA, 0xBB, 0xCC));
                    ++texts;
                }
            // Makes sure all three cells were checked, as the loop skips a column without a
            // painted text.
            QCOMPARE(texts, 3);
        }
    }
    if (header)
        for (QLabel *title : header->findChildren<QLabel *>())
            QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0xDD, 0xEE, 0xFF));

    // A row built after the switch: selecting the first builds it again.
    c->toggleSelectionByKey(1);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the dropped row
    bool seen = false;
    for (TCard *card : cards()) {
        auto *row = qobject_cast<TTableRowCard *>(card);
        auto *mobile = qobject_cast<TTableMobileCard *>(card);
        // Skips all but the first record, index 0, which is the one just selected.
        if ((row ? row->index() : mobile->index()) != 0)
            continue;
        seen = true;
        // The selected colour of the new theme: a row built later must not fall back to the look
        // the table was created with.
        QCOMPARE(card->config().color, std::optional<QColor>(QColor(0x44, 0x55, 0x66)));
    }
    // Fails if no card of the first record was found, where the loop would have checked nothing.
    QVERIFY(seen);
}

void TstTable::newDataOfARowIsShownInPlaceOnlyWhereItsTextsStand_data()
{
    QTest::addColumn<bool>("cards");
    QTest::addColumn<bool>("updater"); // the control column brings its control up to date
    QTest::addColumn<bool>("textChanges"); // the new data changes a column's text
    QTest::addColumn<bool>("inPlace");
    // Three cases for each form. Keeping the card takes both an updater and unchanged column
    // texts, so missing either one is enough to build the row anew.
    for (const auto &[form, cards] : {std::pair{"table", false}, std::pair{"cards", true}}) {
        QTest::addRow("%s, control only", form) << cards << true << false << true;
        QTest::addRow("%s, a text too", form) << cards << true << true << false;
        QTest::addRow("%s, control without updater", form) << cards << false << false << false;
    }
}

// A row whose new data changes only what its controls and colour show keeps its card; any
// text that changes, or a control that cannot follow, builds the row anew with the new data.
void TstTable::newDataOfARowIsShownInPlaceOnlyWhereItsTextsStand()
{
    QFETCH(bool, cards);
    QFETCH(bool, updater);
    QFETCH(bool, textChanges);
    QFETCH(bool, inPlace);
    auto c = controller(3);
    // The name shows in a control of its own, not as a column's text.
    Header mark{.title = QStringLiteral("Mark")};
    // Shows the name in a label the test can find by its object name. The table does not know it
    // as a text of the row.
    mark.builder = [](const Table::Item &row, int, QWidget *parent) -> QWidget * {
        auto *label = new QLabel(row.data().name, parent);
        label->setObjectName(QStringLiteral("mark"));
        return label;
    };
    if (updater)
        mark.updater = [](QWidget *cell, const Table::Item &row, int) {
            static_cast<QLabel *>(cell)->setText(row.data().name);
            // Returning true reports that the control now shows the new data.
            return true;
        };
    // Only the code is a column text. A changed name therefore concerns the control and the row's
    // colour, and a changed code counts as a text change.
    const QList<Header> headers{threeColumns().first(), mark};
    const QColor tint(0x20, 0x40, 0x60);
    Table::Options options;
    // The colour depends on the data itself, so it has to be asked for again when the record
    // changes.
    options.rowColor = [tint](const Table::Item &row, int) -> std::optional<QColor> {
        if (row.data().name == QStringLiteral("marked"))
            return tint;
        return std::nullopt;
    };
    TTableTheme theme = plainTheme();
    theme.forceCardStyle = cards;
    Table table(headers, theme, c.get(), options);
    // The two columns need 120 + 100 + 32 = 252, so without forced cards the table shows rows.
    table.resize(700, 400);
    table.show();
    settle();
    QCOMPARE(table.isCardView(), cards);
    // Rows are found by their key written as text. The QPointer turns null when the widget is
    // deleted, so a new card at the same address could not pass for the old one.
    const QPointer<QWidget> before = table.list()->view()->rowWidget(QStringLiteral("2"));
    QVERIFY(before);

    // Position 1 is the record with id 2. Its id stays the same, so the update meets the existing
    // row.
    TableTestRow changed = rows(3)[1];
    changed.name = QStringLiteral("marked");
    if (textChanges)
        changed.code = QStringLiteral("X2");
    c->updateItem(rows(3)[1], changed);
    settle();
    // Removes a replaced card now, before the comparison with the old pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QWidget *after = table.list()->view()->rowWidget(QStringLiteral("2"));
    QVERIFY(after);
    QCOMPARE(after == before.data(), inPlace);
    // Kept or built anew, the control must show the new name; likewise the colour below.
    QCOMPARE(after->findChild<QLabel *>(QStringLiteral("mark"))->text(), QStringLiteral("marked"));
    QCOMPARE(static_cast<TCard *>(after)->config().color, std::optional<QColor>(tint));
    // The row's texts are those of its new data, the other rows untouched.
    const QString code = textChanges ? QStringLiteral("X2") : QStringLiteral("C2");
    // The code is a painted cell in a row and a label in a card, so each form has its own way to
    // read it.
    if (auto *row = qobject_cast<TTableRowCard *>(after)) {
        QCOMPARE(row->cellsRow()->textAt(0)->text(), code);
    } else {
        QStringList texts;
        for (QLabel *l : after->findChildren<QLabel *>())
            texts << l->text();
        QVERIFY2(texts.contains(code), qPrintable(texts.join(QLatin1Char('|'))));
    }
    // Rows 1 and 3 still share a colour that is not the tint, so the change stayed with row 2.
    QCOMPARE(static_cast<TCard *>(table.list()->view()->rowWidget(QStringLiteral("1")))->config().color,
             static_cast<TCard *>(table.list()->view()->rowWidget(QStringLiteral("3")))->config().color);
    QVERIFY(static_cast<TCard *>(table.list()->view()->rowWidget(QStringLiteral("1")))->config().color != tint);
}

void TstTable::copyWithKeepsWhatIsAbsent()
{
    TTableTheme t = plainTheme();
    t.listTheme.grid = TGridMode::masonry;
    // An empty optional in the changes means "leave as it is" and not "clear": the grid set above
    // stays, while the card style given here is taken over.
    const TTableTheme copy = t.copyWith({.forceCardStyle = true, .grid = std::nullopt});
    QCOMPARE(copy.listTheme.grid, std::optional<TGridMode>(TGridMode::masonry));
    QCOMPARE(copy.forceCardStyle, std::optional<bool>(true));
    // Set neither in the theme nor in the changes, so it is still without a value.
    QVERIFY(!copy.footerSticky);
}

// As the class is declared in a .cpp file, the moc output has to be included behind it for its
// slots to be found.
QTEST_MAIN(TstTable)
#include "tst_table.moc"
