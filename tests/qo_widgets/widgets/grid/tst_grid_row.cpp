/*
 * Checks the grid's arithmetic and the lines its children land on, without showing a window. Two
 * data-driven tests hand TGridMetrics a row width and compare the breakpoint or column width it
 * returns. The other two build a TGridRow and call arrange() on its layout directly, reading the
 * rectangles by child index. Qt Test runs each function ending in _data first, then its partner
 * once per row.
 */
#include "qo_widgets/widgets/grid/t_grid_col.h"
#include "qo_widgets/widgets/grid/t_grid_metrics.h"
#include "qo_widgets/widgets/grid/t_grid_row.h"
#include "qo_widgets/widgets/grid/t_grid_row_layout.h"

#include <QLabel>
#include <QtTest>

Q_DECLARE_METATYPE(TGridSize)

class TstGridRow : public QObject
{
    Q_OBJECT

private slots:
    void breakpoint_data();
    void breakpoint();
    void columnWidth_data();
    void columnWidth();
    void halvesAlwaysShareALine_data();
    void halvesAlwaysShareALine();
    void otherChildrenKeepTheirWidth();
};

void TstGridRow::breakpoint_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<TBreakpoint>("breakpoint");

    // The lower bound belongs to the wider breakpoint: 1024 is lg and 600 is md, while the
    // fractional 1023.9 must not be rounded up into lg.
    QTest::newRow("1024") << 1024.0 << TBreakpoint::lg;
    QTest::newRow("1023.9") << 1023.9 << TBreakpoint::md;
    QTest::newRow("600") << 600.0 << TBreakpoint::md;
    QTest::newRow("599") << 599.0 << TBreakpoint::sm;
}

void TstGridRow::breakpoint()
{
    QFETCH(double, width);
    QFETCH(TBreakpoint, breakpoint);
    QCOMPARE(TGridMetrics::breakpoint(width), breakpoint);
}

void TstGridRow::columnWidth_data()
{
    QTest::addColumn<TGridSize>("size");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("expected");

    // The expected widths fit 16 between columns and rounding down: (1000 - 16) / 2 = 492, and
    // (1200 - 32) / 3 = 389.33 gives 389.
    QTest::newRow("span 6 of 1000") << TGridSize{.sm = 6} << 1000.0 << 492;
    QTest::newRow("no span fills the row") << TGridSize{} << 1000.0 << 1000;
    QTest::newRow("sm only, used at lg") << TGridSize{.sm = 4} << 1200.0 << 389;
    QTest::newRow("sm 12 md 6 below 600") << TGridSize{.sm = 12, .md = 6} << 500.0 << 500;
    QTest::newRow("sm 12 md 6 from 600") << TGridSize{.sm = 12, .md = 6} << 600.0 << 292;
    QTest::newRow("lg falls back to md") << TGridSize{.sm = 12, .md = 3} << 1100.0 << 263;
}

void TstGridRow::columnWidth()
{
    QFETCH(TGridSize, size);
    QFETCH(double, width);
    QFETCH(int, expected);
    QCOMPARE(TGridMetrics::columnWidth(size, width), expected);
}

void TstGridRow::halvesAlwaysShareALine_data()
{
    QTest::addColumn<int>("width");
    for (int width : {600, 601, 777, 1000, 1001, 1023, 1024, 1333})
        QTest::newRow(qPrintable(QString::number(width))) << width;
}

void TstGridRow::halvesAlwaysShareALine()
{
    QFETCH(int, width);
    // Spans 6 + 6 fill the first line and 4 + 4 + 4 the second. Rounding a width up would wrap a
    // column: at 601 a half is 292.5, and 293 + 16 + 293 = 602 no longer fits.
    TGridRow row({.children = {new TGridCol(new QLabel(QStringLiteral("a")), {.md = 6}),
                               new TGridCol(new QLabel(QStringLiteral("b")), {.md = 6}),
                               new TGridCol(new QLabel(QStringLiteral("c")), {.md = 4}),
                               new TGridCol(new QLabel(QStringLiteral("d")), {.md = 4}),
                               new TGridCol(new QLabel(QStringLiteral("e")), {.md = 4})}});
    int height = 0;
    const QList<QRect> rects = row.gridLayout()->arrange(width, &height);
    QCOMPARE(rects[0].y(), rects[1].y());
    QCOMPARE(rects[2].y(), rects[4].y());
    QVERIFY(rects[2].y() > rects[0].y());
    // QRect::right() is the last pixel inside, so a column ending exactly at the row's edge has
    // right() equal to width - 1.
    QVERIFY(rects[1].right() < width);
    QVERIFY(rects[4].right() < width);
}

void TstGridRow::otherChildrenKeepTheirWidth()
{
    auto *plain = new QLabel(QStringLiteral("plain"));
    TGridRow row({.children = {new TGridCol(new QLabel(QStringLiteral("a")), {.sm = 12}), plain}});
    int height = 0;
    const QList<QRect> rects = row.gridLayout()->arrange(500, &height);
    QCOMPARE(rects[0].width(), 500);
    QCOMPARE(rects[1].width(), plain->sizeHint().width());
    // The full-width column leaves no room beside it, so the label starts the next line, 26 below
    // the first.
    QCOMPARE(rects[1].y(), rects[0].height() + 26);
    QCOMPARE(height, rects[1].bottom() + 1);
}

QTEST_MAIN(TstGridRow)
#include "tst_grid_row.moc"
