/*
 * Checks how label and value pairs become a grid: which priority a pair gets, where the cells
 * break into rows for a given width, and how many pixels the cells of one row receive. The engine
 * is fed plain natural widths, so the expected numbers can be worked out by hand. A row split is a
 * list holding the index of the first cell of each row. Qt Test runs a slot ending in _data first,
 * then the slot it belongs to once for each row added there.
 */
#include "qo_widgets/widgets/key_value_section/t_key_value_grid_engine.h"
#include "qo_widgets/widgets/key_value_section/t_key_value_priority.h"

#include <QLabel>
#include <QtTest>

using Reals = QList<double>;

namespace {

// Leaves minWidth unset, so a case differs from the next by its natural widths and the one
// priority given to all its cells.
QList<TKeyValueCell> cells(const Reals &naturals, TKeyValuePriority priority)
{
    QList<TKeyValueCell> result;
    for (double natural : naturals)
        result.append({.natural = natural, .priority = priority});
    return result;
}

} // namespace

class TstKeyValueGrid : public QObject
{
    Q_OBJECT

private slots:
    void classify_data();
    void classify();
    void balancedRows_data();
    void balancedRows();
    void balancedRowsKeepFloors();
    void rowWidths_data();
    void rowWidths();
    void greedyRowsHaveNoCellLimit();
};

void TstKeyValueGrid::classify_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("hasWidget");
    QTest::addColumn<bool>("hasWidth");
    QTest::addColumn<int>("index");
    QTest::addColumn<TKeyValuePriority>("priority");

    const QString code = QStringLiteral("AB-12345-XYZ");
    const QString phrase = QStringLiteral("seventeen letters");
    const QString sentence = QStringLiteral("a forty character sentence goes right he");
    // The expected classes depend on text length, so an edited literal stops here instead of
    // quietly moving a case to another class.
    QCOMPARE(sentence.size(), 40);
    QCOMPARE(phrase.size(), 17);

    // The place of a pair counts as well as its content: the same control is fixed at index 2 but
    // structured at index 3.
    QTest::newRow("control at 0") << QString() << true << false << 0 << TKeyValuePriority::fixed;
    QTest::newRow("control at 2") << QString() << true << false << 2 << TKeyValuePriority::fixed;
    QTest::newRow("control at 3") << QString() << true << false << 3 << TKeyValuePriority::structured;
    QTest::newRow("code at 0") << code << false << false << 0 << TKeyValuePriority::structured;
    QTest::newRow("code at 7") << code << false << false << 7 << TKeyValuePriority::structured;
    // The same 17 characters are compact at index 5 and structured at index 1, so an early place
    // outranks the length of the text.
    QTest::newRow("phrase at 5") << phrase << false << false << 5 << TKeyValuePriority::compact;
    QTest::newRow("phrase at 1") << phrase << false << false << 1 << TKeyValuePriority::structured;
    QTest::newRow("sentence at 5") << sentence << false << false << 5 << TKeyValuePriority::prose;
    QTest::newRow("sentence at 1") << sentence << false << false << 1 << TKeyValuePriority::structured;
    // The text has 14 characters with its outer blanks and 10 without them. The inner blanks do
    // not make it a phrase.
    QTest::newRow("10 chars with spaces")
        << QStringLiteral("  ab cd ef g  ") << false << false << 6 << TKeyValuePriority::fixed;
    QTest::newRow("null value") << QString() << false << false << 8 << TKeyValuePriority::fixed;
    // Without a width this sentence is prose at index 5, and a control is structured at index 3.
    // The requested width overrides both.
    QTest::newRow("width wish wins") << sentence << true << true << 9 << TKeyValuePriority::fixed;
}

void TstKeyValueGrid::classify()
{
    QFETCH(QString, value);
    QFETCH(bool, hasWidget);
    QFETCH(bool, hasWidth);
    QFETCH(int, index);
    QFETCH(TKeyValuePriority, priority);

    QLabel widget;
    TKeyValue item{.label = QStringLiteral("Label")};
    // A null string in the table means that the pair has no value at all, which is not the same as
    // an empty one.
    if (!value.isNull())
        item.value = value;
    if (hasWidget)
        item.widget = &widget;
    if (hasWidth)
        item.width = 120;
    QCOMPARE(TKeyValuePriorities::classify(item, index), priority);
}

void TstKeyValueGrid::balancedRows_data()
{
    QTest::addColumn<Reals>("naturals");
    QTest::addColumn<double>("width");
    QTest::addColumn<QList<int>>("starts");

    QTest::newRow("no cells") << Reals{} << 500.0 << QList<int>{};
    QTest::newRow("twelve short cells fit one row") << Reals(12, 40.0) << 500.0 << QList<int>{0};
    // 13 * 20 = 260 would easily fit 1000, so the split comes from the limit of twelve cells in a
    // row, not from the width.
    QTest::newRow("a thirteenth cell forces a split") << Reals(13, 20.0) << 1000.0 << QList<int>{0, 12};
    // 6 * 100 = 600 needs two rows of 350. They get three cells each, 300 wide, so no short row is
    // left at the end.
    QTest::newRow("even rows of about n / t") << Reals(6, 100.0) << 350.0 << QList<int>{0, 3};
    QTest::newRow("sum exactly the width, unsqueezed, stays one row") << Reals{100, 100} << 200.0 << QList<int>{0};
}

void TstKeyValueGrid::balancedRows()
{
    QFETCH(Reals, naturals);
    QFETCH(double, width);
    QFETCH(QList<int>, starts);

    const TKeyValueGridEngine engine(cells(naturals, TKeyValuePriority::fixed), {});
    QCOMPARE(engine.balancedRows(width), starts);
}

void TstKeyValueGrid::balancedRowsKeepFloors()
{
    // Fixed cells are never squeezed; compact ones only down to 0.8 of their width.
    const QList<TKeyValueCell> fixed = cells(Reals(5, 400.0), TKeyValuePriority::fixed);
    const TKeyValueGridEngine fixedEngine(fixed, {});
    const QList<int> starts = fixedEngine.balancedRows(1000);
    for (int r = 0; r < starts.size(); ++r) {
        // A row ends where the next one starts; the last row has no successor and ends at the cell
        // count.
        const int end = r + 1 < starts.size() ? starts[r + 1] : int(fixed.size());
        QVERIFY2(end - starts[r] <= 2, "three fixed cells of 400 cannot share 1000");
    }

    // Unsqueezed, the 20 cells need 1000. At the 0.8 floor a cell takes 40, so 13 of them (520)
    // would still fit 540 and the limit of twelve is what stops a row first.
    QList<TKeyValueCell> mixed = cells(Reals(20, 50.0), TKeyValuePriority::compact);
    const TKeyValueGridEngine mixedEngine(mixed, {});
    const QList<int> mixedStarts = mixedEngine.balancedRows(540);
    for (int r = 0; r < mixedStarts.size(); ++r) {
        const int end = r + 1 < mixedStarts.size() ? mixedStarts[r + 1] : int(mixed.size());
        QVERIFY(end - mixedStarts[r] <= 12);
        QVERIFY((end - mixedStarts[r]) * 50.0 * 0.8 <= 540);
    }
}

void TstKeyValueGrid::rowWidths_data()
{
    QTest::addColumn<Reals>("naturals");
    QTest::addColumn<Reals>("minWidths");
    QTest::addColumn<double>("width");
    QTest::addColumn<QList<int>>("widths");

    // The first two widths are cut to 100 and 200. The last cell takes the rest, 400 - 300 = 100,
    // so rounding leaves no gap at the row's end.
    QTest::newRow("sum equals width: floored, last absorbs")
        << Reals{100.5, 200.3, 99.2} << Reals{0, 0, 0} << 400.0 << QList<int>{100, 200, 100};
    // The first cell's share is 801 * 100 / 400 = 200.25, cut to 200, and the last takes the
    // remaining 601.
    QTest::newRow("shares of a wider row") << Reals{100, 300} << Reals{0, 0} << 801.0 << QList<int>{200, 601};
    // The minimum of 350 is kept although the row has just 300. Nothing remains for the last cell,
    // which stops at 0 rather than going negative.
    QTest::newRow("minimum widths kept, last down to 0")
        << Reals{100, 100} << Reals{350, 0} << 300.0 << QList<int>{350, 0};
}

void TstKeyValueGrid::rowWidths()
{
    QFETCH(Reals, naturals);
    QFETCH(Reals, minWidths);
    QFETCH(double, width);
    QFETCH(QList<int>, widths);

    QList<TKeyValueCell> row;
    for (int i = 0; i < naturals.size(); ++i) {
        TKeyValueCell cell{.natural = naturals[i]};
        // Zero in the table stands for a cell without a minimum, so the field stays unset.
        if (minWidths[i] > 0)
            cell.minWidth = minWidths[i];
        row.append(cell);
    }
    QCOMPARE(TKeyValueGridEngine(row, {}).rowWidths(0, int(row.size()), width), widths);
}

void TstKeyValueGrid::greedyRowsHaveNoCellLimit()
{
    const TKeyValueGridEngine engine(cells(Reals(13, 20.0), TKeyValuePriority::fixed), {});
    // The same 13 cells that balancedRows() splits at 12 stay in one row here.
    QCOMPARE(engine.greedyRows(1000), QList<int>{0});
    // Five cells of 20 fill 100 exactly, so a row closes after the fifth and the last row holds
    // three.
    QCOMPARE(engine.greedyRows(100), (QList<int>{0, 5, 10}));
}

QTEST_MAIN(TstKeyValueGrid)
#include "tst_key_value_grid.moc"
