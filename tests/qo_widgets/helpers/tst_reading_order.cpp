/*
 * Checks that focus stops are ordered as they are read on screen: line by line from the top, and
 * left to right within a line. Each row describes widgets by name, rectangle and parent; the test
 * builds them in a real window in the listed order, sorts them and compares the names. A parent
 * must be listed before its children.
 */
#include "qo_widgets/helpers/t_reading_order.h"

#include <QWidget>
#include <QtTest>

struct Spot
{
    QString name;
    QRect geometry; // in its parent
    QString parent; // empty: the root
};
Q_DECLARE_METATYPE(QList<Spot>)

class TestReadingOrder : public QObject
{
    Q_OBJECT
private slots:
    void sortedFollowsTheScreen_data();
    void sortedFollowsTheScreen();
};

void TestReadingOrder::sortedFollowsTheScreen_data()
{
    QTest::addColumn<QList<Spot>>("spots"); // in the order they were made
    QTest::addColumn<QStringList>("expected");
    // "left" starts two pixels lower than "right", yet their heights overlap, so they count as one
    // line and the horizontal position decides.
    QTest::newRow("lines top to bottom, each left to right") << QList<Spot>{{"below", {10, 100, 80, 30}, {}},
                                                                            {"right", {200, 10, 80, 30}, {}},
                                                                            {"left", {10, 12, 80, 30}, {}}}
                                                             << QStringList{"left", "right", "below"};
    // The button spans 130 to 160, within the panel's 0 to 300, so the panel's smaller x puts it
    // first.
    QTest::newRow("a tall stop and a control beside it share a line")
        << QList<Spot>{{"button", {400, 130, 80, 30}, {}}, {"panel", {10, 0, 300, 300}, {}}}
        << QStringList{"panel", "button"};
    // A table's row buttons: the one at the table's middle keeps its row's place.
    QTest::newRow("controls inside a tall stop follow it in their own order")
        << QList<Spot>{{"table", {10, 100, 600, 300}, {}},
                       {"middle", {500, 135, 60, 30}, "table"},
                       {"top", {500, 10, 60, 30}, "table"},
                       {"under", {10, 420, 80, 30}, {}}}
        << QStringList{"table", "top", "middle", "under"};
}

void TestReadingOrder::sortedFollowsTheScreen()
{
    QFETCH(QList<Spot>, spots);
    QFETCH(QStringList, expected);
    QWidget root;
    root.resize(800, 600);
    QList<QWidget *> made;
    for (const Spot &spot : spots) {
        // Finds the parent among the widgets made so far. An unknown name gives null and stops the
        // test at the next check.
        QWidget *parent = spot.parent.isEmpty() ? &root : root.findChild<QWidget *>(spot.parent);
        QVERIFY(parent);
        auto *w = new QWidget(parent);
        w->setObjectName(spot.name);
        // Plain widgets take no keyboard focus by default and would not count as tab stops.
        w->setFocusPolicy(Qt::StrongFocus);
        w->setGeometry(spot.geometry);
        made << w;
    }
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    QCOMPARE(TReadingOrder::tabStops(&root).size(), made.size());
    QStringList order;
    for (QWidget *w : TReadingOrder::sorted(made))
        order << w->objectName();
    QCOMPARE(order, expected);
}

QTEST_MAIN(TestReadingOrder)
#include "tst_reading_order.moc"
