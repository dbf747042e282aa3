#include "features/processing/presentation/controllers/send_marks.h"

#include <QtTest>

// The send queue answers its ids in the order they first came in: the send flow
// writes and marks them in that order.
class TestSendMarks : public QObject
{
    Q_OBJECT
private slots:
    void idsInTheOrderTheyCameIn();
};

void TestSendMarks::idsInTheOrderTheyCameIn()
{
    SendMarks marks;
    marks.upsert(QString("b"), true);
    marks.upsert(QString("a"), true);
    marks.upsert(QString("c"), false);
    // A flag changed again keeps the id where it stands.
    marks.upsert(QString("b"), false);
    QCOMPARE(marks.ids(), (QStringList{"b", "a", "c"}));
    QVERIFY(!marks.find(QString("b"))->sent);
    QVERIFY(!marks.find(QString("c"))->sent);
    QVERIFY(marks.find(QString("a"))->sent);
    QCOMPARE(marks.size(), 3);
    // Removed and queued again, it comes last.
    QVERIFY(marks.remove(QString("b")));
    marks.upsert(QString("b"), true);
    QCOMPARE(marks.ids(), (QStringList{"a", "c", "b"}));
    QVERIFY(!marks.find(QString("x")));
}

QTEST_GUILESS_MAIN(TestSendMarks)
#include "tst_send_marks.moc"
