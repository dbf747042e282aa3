#include "core/buffer_budget.h"

#include <QtTest>

#include <memory>

// The room large answers claim of the buffers while they are made, on several threads at once:
// together with what the connections hold, never past the ceiling.
class TstBufferBudget : public QObject
{
    Q_OBJECT

private slots:
    void answersMadeTogetherShareTheRoom_data();
    void answersMadeTogetherShareTheRoom();
    void roomComesBackWhenAnAnswerGoes();
};

void TstBufferBudget::answersMadeTogetherShareTheRoom_data()
{
    QTest::addColumn<qint64>("held");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<bool>("secondFits");
    QTest::newRow("both fit") << qint64(0) << qint64(40) << qint64(35) << true;
    QTest::newRow("both fill it exactly") << qint64(0) << qint64(40) << qint64(35 + 25) << true;
    QTest::newRow("the second would pass it") << qint64(0) << qint64(40) << qint64(61) << false;
    QTest::newRow("what connections hold counts too") << qint64(30) << qint64(40) << qint64(31) << false;
}

void TstBufferBudget::answersMadeTogetherShareTheRoom()
{
    QFETCH(qint64, held);
    QFETCH(qint64, first);
    QFETCH(qint64, second);
    QFETCH(bool, secondFits);
    constexpr qint64 ceiling = 100;
    auto budget = std::make_shared<BufferBudget>(1000);
    budget->adjust(held);
    AnswerRoom one(budget, ceiling);
    AnswerRoom other(budget, ceiling);
    QVERIFY(one.claim(first));
    QCOMPARE(other.claim(second), secondFits);
    // A refused claim takes nothing: what is left stays for a smaller one.
    QCOMPARE(other.claim(ceiling - held - first - (secondFits ? second : 0)), true);
    QCOMPARE(other.claim(1), false);
}

void TstBufferBudget::roomComesBackWhenAnAnswerGoes()
{
    auto budget = std::make_shared<BufferBudget>(1000);
    auto first = std::make_unique<AnswerRoom>(budget, 100);
    QVERIFY(first->claim(60));
    QVERIFY(first->claim(30));
    AnswerRoom second(budget, 100);
    QVERIFY(!second.claim(20));
    first.reset();
    QVERIFY(second.claim(100));
}

QTEST_MAIN(TstBufferBudget)
#include "tst_buffer_budget.moc"
