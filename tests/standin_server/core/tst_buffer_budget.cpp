#include "core/buffer_budget.h"

#include <QtTest>

#include <memory>

// The room large answers take of the buffers, made on several threads at once: what is held and
// what is made but not yet written never pass the ceiling, and an answer still being made never
// crowds out another.
class TstBufferBudget : public QObject
{
    Q_OBJECT

private slots:
    void secondAnswer_data();
    void secondAnswer();
    void answersMadeSideBySide();
    void writtenAnswerKeepsItsRoom();
};

namespace {

constexpr qint64 ceiling = 100;

} // namespace

void TstBufferBudget::secondAnswer_data()
{
    QTest::addColumn<qint64>("held");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<bool>("firstMade");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<bool>("secondFits");
    QTest::newRow("both fit") << qint64(0) << qint64(40) << true << qint64(35) << true;
    QTest::newRow("both fill it exactly") << qint64(0) << qint64(40) << true << qint64(60) << true;
    QTest::newRow("a made answer keeps its room") << qint64(0) << qint64(40) << true << qint64(61) << false;
    QTest::newRow("one being made takes none yet") << qint64(0) << qint64(90) << false << qint64(60) << true;
    QTest::newRow("what connections hold counts") << qint64(30) << qint64(40) << true << qint64(31) << false;
    QTest::newRow("held alone") << qint64(50) << qint64(0) << false << qint64(51) << false;
}

void TstBufferBudget::secondAnswer()
{
    QFETCH(qint64, held);
    QFETCH(qint64, first);
    QFETCH(bool, firstMade);
    QFETCH(qint64, second);
    QFETCH(bool, secondFits);
    auto budget = std::make_shared<BufferBudget>(1000);
    budget->adjust(held);
    AnswerRoom one(budget, ceiling);
    QVERIFY(one.grow(first));
    if (firstMade)
        QVERIFY(one.settle());
    AnswerRoom other(budget, ceiling);
    // Grown in two steps, as a page grows by its records.
    const bool fits = other.grow(second / 2) && other.grow(second - second / 2);
    QCOMPARE(fits, secondFits);
    if (fits)
        QVERIFY(other.settle());
}

void TstBufferBudget::answersMadeSideBySide()
{
    auto budget = std::make_shared<BufferBudget>(1000);
    auto first = std::make_unique<AnswerRoom>(budget, ceiling);
    AnswerRoom second(budget, ceiling);
    QVERIFY(first->grow(60));
    QVERIFY(second.grow(60));
    // Each fitted alone; made, only the first to claim its room keeps it.
    QVERIFY(first->settle());
    QVERIFY(!second.settle());
    // A refused answer takes nothing: the rest is there for the next.
    AnswerRoom small(budget, ceiling);
    QVERIFY(small.grow(40));
    QVERIFY(small.settle());
    QVERIFY(!AnswerRoom(budget, ceiling).grow(1));
    // Refused after all, the first gives its room back.
    first.reset();
    AnswerRoom late(budget, ceiling);
    QVERIFY(late.grow(60));
    QVERIFY(late.settle());
}

// On its way from the claim to the connection that holds it, an answer is counted once.
void TstBufferBudget::writtenAnswerKeepsItsRoom()
{
    auto budget = std::make_shared<BufferBudget>(1000);
    AnswerRoom written(budget, ceiling);
    QVERIFY(written.grow(60));
    QVERIFY(written.settle());
    budget->adjust(60, written.handOver());
    QCOMPARE(budget->held(), qint64(60));
    QCOMPARE(budget->taken(), qint64(60));
    AnswerRoom next(budget, ceiling);
    QVERIFY(next.grow(40));
    QVERIFY(next.settle());
    // The connection gives it up as its client takes it.
    budget->adjust(-60);
    QCOMPARE(budget->taken(), qint64(40));
}

QTEST_MAIN(TstBufferBudget)
#include "tst_buffer_budget.moc"
