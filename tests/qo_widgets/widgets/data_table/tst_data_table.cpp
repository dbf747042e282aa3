/*
 * Drives a data table through its layout choices, its paging toolbar, a theme switch and a change
 * between table and card layouts, checking what the widgets show. One test asks the layout rule
 * directly; the others build a controller, hand its raw pointer to a table, show the table and let
 * the event loop run before reading it. Controller state and widget text are compared after each
 * change, so a toolbar that lags behind its controller fails. In each test the controller is
 * declared before the widgets, so that it is destroyed after them.
 */
#include "../table/table_test_row.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/data_table/t_data_table.h"
#include "qo_widgets/widgets/pagination/t_pagination.h"
#include "qo_widgets/widgets/select/t_select.h"
#include "support/event_loop_idle.h"

#include <QLabel>
#include <QtTest>

namespace {

using Controller = TListController<TableTestRow, int>;
using Header = TTableHeader<TableTestRow, int>;
using DataTable = TDataTable<TableTestRow, int>;

// Rows carry ids 1 to n and are handed over in memory with an empty loader, so paging works on
// that list alone. With n = 0 the list starts empty. The caller owns the result and must keep it
// alive as long as the table that gets its pointer.
std::unique_ptr<Controller> controller(int n, int pageSize)
{
    QList<TableTestRow> items;
    for (int i = 1; i <= n; ++i)
        items.append({i, QStringLiteral("C%1").arg(i), QStringLiteral("Name %1").arg(i)});
    return std::make_unique<Controller>(
        [](const TableTestRow &r) { return r.id; }, Controller::Loader{},
        TListControllerOptions<TableTestRow>{.items = items, .itemsPerPage = pageSize});
}

QList<Header> columns()
{
    return {{.title = QStringLiteral("Code"), .value = [](const TableTestRow &r) { return QVariant(r.code); }},
            {.title = QStringLiteral("Name"), .value = [](const TableTestRow &r) { return QVariant(r.name); }}};
}

// Changes a copy, so the application's theme keeps its animation builder. The colours are those of
// the theme in force at the moment of the call.
TTableTheme plainTheme()
{
    TTableTheme t = ViewContextX::theme().tableTheme;
    t.listTheme.animationBuilder = nullptr;
    return t;
}

// One pass is not enough when handling an event posts another, hence the repeats. Deferred deletes
// are sent explicitly because processEvents() may leave them queued; replaced row cards would then
// still be found by findChildren() and spoil the card counts.
void settle()
{
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

// The test data columns store their values through Qt's metatype system, which has to know this
// type. The macro belongs at global scope, ahead of the first use in a column.
Q_DECLARE_METATYPE(std::optional<bool>)

class TstDataTable : public QObject
{
    Q_OBJECT

private slots:
    void layoutDecision_data();
    void layoutDecision();
    void pagingTextAndPageSize();
    void aLargerPageFromTheServiceShowsWhole();
    void pageButtonsTurnPages();
    void noToolbarWithoutRows();
    void noToolbarWhenNarrow();
    void aThemeSwitchRecoloursTheToolbar();
    void aNewFaceLandsInOnePass_data();
    void aNewFaceLandsInOnePass();
};

// Rows sit on both sides of each limit. Under 600 wide the list scrolls infinitely and nothing
// sticks, even at 900 high. From 600 wide, 700 high gives no sticky part, 701 the header, 751 the
// footer as well. A theme value of true makes the footer stick at 300 high and leaves the header
// alone.
void TstDataTable::layoutDecision_data()
{
    QTest::addColumn<std::optional<bool>>("themeSticky");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<bool>("infinite");
    QTest::addColumn<bool>("header");
    QTest::addColumn<bool>("footer");

    QTest::newRow("599 wide") << std::optional<bool>() << 599.0 << 900.0 << true << false << false;
    QTest::newRow("600 wide, 700 high") << std::optional<bool>() << 600.0 << 700.0 << false << false << false;
    QTest::newRow("701 high") << std::optional<bool>() << 800.0 << 701.0 << false << true << false;
    QTest::newRow("751 high") << std::optional<bool>() << 800.0 << 751.0 << false << true << true;
    QTest::newRow("theme footer sticky") << std::optional<bool>(true) << 800.0 << 300.0 << false << false << true;
}

void TstDataTable::layoutDecision()
{
    QFETCH(std::optional<bool>, themeSticky);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(bool, infinite);
    QFETCH(bool, header);
    QFETCH(bool, footer);
    // The first two arguments stay unset, so the outcome rests on the theme value and the size
    // alone.
    const auto d = TDataTableLayout::decide(std::nullopt, std::nullopt, themeSticky, width, height);
    QCOMPARE(d.infiniteScroll, infinite);
    QCOMPARE(d.headerSticky, header);
    QCOMPARE(d.footerSticky, footer);
}

void TstDataTable::pagingTextAndPageSize()
{
    auto c = controller(23, 5);
    DataTable table({.headers = columns(), .theme = plainTheme(), .controller = c.get()});
    table.resize(900, 800);
    table.show();
    settle();
    TDataTableToolbar *toolbar = table.toolbar();
    QVERIFY(toolbar);
    QCOMPARE(toolbar->infoLabel()->text(), c->paginationInfo());
    QVERIFY(toolbar->infoLabel()->text().contains(QStringLiteral("23")));
    TDataTableToolbar::PageSizeSelect *size = toolbar->pageSizeBox();
    QCOMPARE(size->editor()->accessibleName(), QStringLiteral("Items per page"));
    QStringList choices;
    for (const auto &row : size->listController()->state().displayItems)
        choices << QString::number(row.data());
    // Only the choices the 23 rows can fill.
    QCOMPARE(choices, (QStringList{"5", "10", "15"}));
    QCOMPARE(size->value(), std::optional<int>(5));
    QCOMPARE(size->editor()->text(), QStringLiteral("5"));
    QCOMPARE(table.findChildren<TTableRowCard *>().size(), 5);

    // Index 1 is the second choice, 10. Selecting it through the select exercises the path from
    // the toolbar to the controller and back to the cards.
    size->selectItem(size->listController()->state().displayItems.at(1));
    settle();
    QCOMPARE(c->state().itemsPerPage, 10);
    QCOMPARE(table.findChildren<TTableRowCard *>().size(), 10);
    QCOMPARE(toolbar->infoLabel()->text(), c->paginationInfo());
    QCOMPARE(toolbar->pageSizeBox()->editor()->text(), QStringLiteral("10"));
    // 23 rows at 10 a page need three pages, the last holding 3.
    QCOMPARE(toolbar->pagination()->entryTexts(), (QStringList{"1", "2", "3"}));
}

// A list the service pages, as the record pages' are: 50 chosen shows 50 rows, counted
// in the footer, in the pages and in the export's source.
void TstDataTable::aLargerPageFromTheServiceShowsWhole()
{
    QList<TableTestRow> all;
    for (int i = 1; i <= 120; ++i)
        all.append({i, QStringLiteral("C%1").arg(i), QStringLiteral("Name %1").arg(i)});
    // Records each request, so the test can tell that the chosen size reached the loader and not
    // just the toolbar. The loader refers to this list and to the rows, so both are declared
    // before the controller.
    QList<TLoadOptions> asked;
    Controller c([](const TableTestRow &r) { return r.id; },
                 [&all, &asked](TLoadOptions options) -> QCoro::Task<TLoadResult<TableTestRow>> {
                     asked.append(options);
                     TLoadResult<TableTestRow> result;
                     // Pages count from 1: page 2 at 50 a page starts at index 50. mid() cuts a
                     // short last page by itself, so page 3 would return the 20 rows left of 120.
                     result.items = all.mid(qsizetype(options.page - 1) * options.itemsPerPage,
                                            options.itemsPerPage);
                     result.totalItems = int(all.size());
                     co_return result;
                 });
    DataTable table({.headers = columns(), .theme = plainTheme(), .controller = &c});
    table.resize(900, 800);
    table.show();
    // The first load may finish after show() returns, so this waits for rows instead of assuming
    // them.
    QTRY_VERIFY(!c.state().displayItems.isEmpty());
    settle();
    TDataTableToolbar *toolbar = table.toolbar();
    QVERIFY(toolbar);
    TDataTableToolbar::PageSizeSelect *size = toolbar->pageSizeBox();
    const auto &choices = size->listController()->state().displayItems;
    // Looked up by value, so the test does not depend on where 50 stands among the choices; -1
    // means it was not offered.
    qsizetype fifty = -1;
    for (qsizetype i = 0; i < choices.size(); ++i)
        if (choices.at(i).data() == 50)
            fifty = i;
    QVERIFY(fifty >= 0);
    size->selectItem(choices.at(fifty));
    QTRY_COMPARE(c.state().displayItems.size(), 50);
    settle();
    QCOMPARE(asked.last().itemsPerPage, 50);
    QCOMPARE(c.state().itemsPerPage, 50);
    QCOMPARE(toolbar->infoLabel()->text(), QStringLiteral("Showing 1 - 50 of 120 entries"));
    QCOMPARE(toolbar->pagination()->entryTexts(), (QStringList{"1", "2", "3"}));
    QCOMPARE(toolbar->pageSizeBox()->editor()->text(), QStringLiteral("50"));
}

void TstDataTable::pageButtonsTurnPages()
{
    auto c = controller(23, 10);
    DataTable table({.headers = columns(), .theme = plainTheme(), .controller = c.get()});
    table.resize(900, 800);
    table.show();
    settle();
    TPagination *bar = table.toolbar()->pagination();
    // Calls the bar's page callback directly, with no simulated click. Page 3 of 23 rows at 10 a
    // page holds rows 21 to 23, hence three cards below.
    bar->config().onPageChanged(3);
    settle();
    QCOMPARE(c->paging().loadedPage, 3);
    QCOMPARE(bar->selectedPage(), 3);
    QCOMPARE(table.findChildren<TTableRowCard *>().size(), 3);
    QVERIFY(table.toolbar()->infoLabel()->text().contains(QStringLiteral("23")));
}

void TstDataTable::noToolbarWithoutRows()
{
    auto c = controller(0, 10);
    DataTable table({.headers = columns(), .theme = plainTheme(), .controller = c.get()});
    table.resize(900, 800);
    table.show();
    settle();
    // With an empty list the toolbar exists but takes no height; adding a row gives it some. In
    // the narrow layout, by contrast, toolbar() returns null.
    QVERIFY(table.toolbar());
    QCOMPARE(table.toolbar()->height(), 0);
    c->addItem({1, QStringLiteral("C1"), QStringLiteral("N")});
    settle();
    QVERIFY(table.toolbar()->height() > 0);
}

void TstDataTable::noToolbarWhenNarrow()
{
    auto c = controller(30, 10);
    DataTable table({.headers = columns(), .theme = plainTheme(), .controller = c.get()});
    // 420 is under the 600 limit, so the table scrolls infinitely. Widening the same table to 900
    // must bring the toolbar into being.
    table.resize(420, 800);
    table.show();
    settle();
    QVERIFY(table.decision().infiniteScroll);
    QVERIFY(!table.toolbar());
    table.resize(900, 800);
    settle();
    QVERIFY(!table.decision().infiniteScroll);
    QVERIFY(table.toolbar());
}

// The toolbar is built once per list: a switch recolours it and keeps the page size chosen.
void TstDataTable::aThemeSwitchRecoloursTheToolbar()
{
    TThemeHost &host = TThemeHost::instance();
    host.setMode(TThemeMode::light);
    // The theme host is shared by the whole process, and a failed QCOMPARE returns early. The
    // guard puts light mode back on either way out, so later tests start from it.
    const auto restore = qScopeGuard([&host] { host.setMode(TThemeMode::light); });
    auto c = controller(23, 5);
    DataTable table({.headers = columns(), .theme = plainTheme(), .controller = c.get()});
    table.resize(900, 800);
    table.show();
    settle();
    // QPointer turns null if the toolbar is destroyed, so the identity check after the switch
    // cannot be fooled by a new toolbar at the same address.
    const QPointer<TDataTableToolbar> toolbar = table.toolbar();
    QVERIFY(toolbar);
    const QColor light = ViewContextX::colorScheme().onSurface;
    QCOMPARE(toolbar->infoLabel()->palette().color(QPalette::WindowText), light);

    host.setMode(TThemeMode::dark);
    settle();
    QCOMPARE(table.toolbar(), toolbar.data());
    // If both modes had the same colour, the next comparison would pass without any recolouring.
    QVERIFY(ViewContextX::colorScheme().onSurface != light);
    QCOMPARE(toolbar->infoLabel()->palette().color(QPalette::WindowText), ViewContextX::colorScheme().onSurface);
    QCOMPARE(toolbar->pageSizeBox()->value(), std::optional<int>(5));
    QCOMPARE(toolbar->pageSizeBox()->editor()->text(), QStringLiteral("5"));
}

// The test class is declared in a .cpp, so its moc output has to be included here. The functions
// defined further down need only their declarations in the class.
QTEST_MAIN(TstDataTable)
#include "tst_data_table.moc"

void TstDataTable::aNewFaceLandsInOnePass_data()
{
    // The widths lie on either side of the 600 limit, so each row forces a change of layout. The
    // entrance flag picks the application theme with its own animation builder over the plain one.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("entrance");
    QTest::newRow("to cards") << 1280 << 420 << false;
    QTest::newRow("to cards, with the entrance") << 1280 << 420 << true;
    QTest::newRow("to cards at a width without their grid") << 1280 << 290 << false;
    QTest::newRow("back to the table") << 420 << 1280 << true;
}

// A window narrowed or widened: the rows of the new face stand, in the pass that switched
// to it, where they stay once the loop settles. Else a press aimed at a row's button at
// once lands where the button no longer is.
void TstDataTable::aNewFaceLandsInOnePass()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, entrance);
    QList<TableTestRow> items;
    // Name lengths vary from row to row: i % 7 * 3 gives 3 extra letters for row 1, 18 for row 6
    // and none for row 7.
    for (int i = 1; i <= 30; ++i)
        items.append(
            {i, QStringLiteral("C%1").arg(i), QStringLiteral("Name ") + QString(i % 7 * 3, QLatin1Char('x'))});
    Controller c([](const TableTestRow &r) { return r.id; }, Controller::Loader{},
                 TListControllerOptions<TableTestRow>{.items = items, .itemsPerPage = 10});
    QList<Header> headers = columns();
    for (const QString &title : {QStringLiteral("Work order"), QStringLiteral("Start"), QStringLiteral("Hours")})
        headers.append({.title = title, .value = [](const TableTestRow &r) { return QVariant(r.name); }});
    // Gives each row a button whose position can be tracked. Its handler does nothing, as the test
    // never presses it.
    headers.append(Header::actions(
        [](const TListItem<TableTestRow, int> &) {
            return QList<TButtonGroupItem>{
                {.icon = QStringLiteral("edit"), .onPressed = [](const TButtonPressOptions &) {}}};
        },
        50, 50));
    QWidget window;
    auto *box = new QVBoxLayout(&window);
    box->addWidget(new DataTable({.headers = headers,
                                  .theme = entrance ? ViewContextX::theme().tableTheme : plainTheme(),
                                  .controller = &c},
                                 &window));
    window.resize(from, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(EventLoopIdle::wait({&window})); // the first entrance ends
    // Collects the visible buttons' rectangles in window coordinates, leaving out those directly
    // inside the list footer. Sorting by y, then x, makes two snapshots comparable even if the
    // widgets were created in another order.
    const auto places = [&window] {
        QList<QRect> out;
        for (TButton *button : window.findChildren<TButton *>())
            if (button->isVisible() && button->parentWidget()->objectName() != QLatin1String("list_footer"))
                out.append(QRect(button->mapTo(&window, QPoint()), button->size()));
        std::sort(out.begin(), out.end(), [](const QRect &a, const QRect &b) {
            return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
        });
        return out;
    };
    // No event loop runs between the resize and the snapshot, so it catches the layout exactly as
    // the resize call left it.
    window.resize(to, 800);
    const QList<QRect> atOnce = places();
    // Two empty lists would compare equal, so there must be buttons to compare.
    QVERIFY(!atOnce.isEmpty());
    // Rows that entered again would be caught away from their place at once.
    QVERIFY(EventLoopIdle::wait({&window}));
    QCOMPARE(atOnce, places());
}
