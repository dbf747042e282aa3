/*
 * Tests when the sign-in throttle refuses a name or an address, and for how long. Each test gives
 * the throttle a callback that reads m_now, so time passes only where a test adds to it and pauses
 * can be checked to the millisecond. Failures count against both the name and the address they
 * came from, so the tests vary one of the two to keep its count out of the result.
 */
#include "auth/sign_in_throttle.h"

#include <QtTest>

namespace {

constexpr qint64 basePause = 1000;
constexpr qint64 maxPause = 15 * 60 * 1000;
const QString address = QStringLiteral("127.0.0.1");

} // namespace

// The pauses of the sign-in throttle on a clock the test moves.
class TstSignInThrottle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void pauseAfterFailures_data();
    void pauseAfterFailures();
    void successClearsTheName();
    void quietRecordsAreForgotten();
    void addressIsPausedWhateverTheName();
    void recordsPastTheBoundLoseTheOldest_data();
    void recordsPastTheBoundLoseTheOldest();

private:
    qint64 m_now = 0;
};

// Qt Test calls this before each test function and each data row, so none inherits a clock that
// another moved.
void TstSignInThrottle::init()
{
    m_now = 1'000'000;
}

void TstSignInThrottle::pauseAfterFailures_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<qint64>("pause"); // 0: not paused
    QTest::newRow("four") << 4 << qint64(0);
    QTest::newRow("five") << 5 << basePause;
    // From the fifth failure on the pause doubles with each one: 1000, 2000, 4000, then 8000 ms at
    // the eighth. The fifteenth would give 1,024,000 ms and is the first to meet the cap of
    // 900,000.
    QTest::newRow("six") << 6 << 2 * basePause;
    QTest::newRow("eight") << 8 << 8 * basePause;
    QTest::newRow("forty, at the cap") << 40 << maxPause;
}

void TstSignInThrottle::pauseAfterFailures()
{
    QFETCH(int, failures);
    QFETCH(qint64, pause);
    SignInThrottle throttle(basePause, [this] { return m_now; });
    // Each failure after a pause has ended, so every one is counted; a fresh address each time
    // keeps the address cap out of it.
    for (int i = 0; i < failures; ++i) {
        QVERIFY(throttle.allows(QStringLiteral("ann"), address));
        throttle.recordFailure(QStringLiteral("ann"), QStringLiteral("10.0.0.%1").arg(i));
        // The clock stays put after the last failure, so the pause is measured from its start.
        // Steps of 15 minutes outlast any pause, yet the count survives them.
        if (i + 1 < failures)
            m_now += maxPause;
    }
    // Padding and capitals make no difference: this must find the record kept for "ann".
    QCOMPARE(throttle.allows(QStringLiteral(" ANN "), address), pause == 0);
    if (pause == 0)
        return;
    // One millisecond before the end "ann" is still refused while another name at the same address
    // passes; at exactly the full pause she is let in.
    m_now += pause - 1;
    QVERIFY(!throttle.allows(QStringLiteral("ann"), address));
    QVERIFY(throttle.allows(QStringLiteral("bob"), address));
    m_now += 1;
    QVERIFY(throttle.allows(QStringLiteral("ann"), address));
}

void TstSignInThrottle::successClearsTheName()
{
    SignInThrottle throttle(basePause, [this] { return m_now; });
    for (int i = 0; i < 4; ++i)
        throttle.recordFailure(QStringLiteral("ann"), address);
    // Eight failures in all, but never five in a row: the success in between, spelled with a
    // capital, must clear the count.
    throttle.recordSuccess(QStringLiteral("Ann"));
    for (int i = 0; i < 4; ++i)
        throttle.recordFailure(QStringLiteral("ann"), address);
    QVERIFY(throttle.allows(QStringLiteral("ann"), address));
}

void TstSignInThrottle::quietRecordsAreForgotten()
{
    SignInThrottle throttle(basePause, [this] { return m_now; });
    for (int i = 0; i < 5; ++i)
        throttle.recordFailure(QStringLiteral("ann"), address);
    m_now += 16 * 60 * 1000;
    throttle.recordFailure(QStringLiteral("someone"), address); // prunes the quiet records
    // Had the five earlier failures been kept, this would be the sixth and pause the name for 2000
    // ms.
    throttle.recordFailure(QStringLiteral("ann"), address);
    // Counted afresh: one failure, no pause.
    QVERIFY(throttle.allows(QStringLiteral("ann"), address));
}

void TstSignInThrottle::addressIsPausedWhateverTheName()
{
    SignInThrottle throttle(basePause, [this] { return m_now; });
    // Each name fails once, so no name comes near its own limit and the address count alone
    // decides. One more failure then pauses the address for names that never failed.
    for (int i = 0; i < SignInThrottle::failuresPerAddress - 1; ++i)
        throttle.recordFailure(QStringLiteral("name%1").arg(i), address);
    QVERIFY(throttle.allows(QStringLiteral("ann"), address));
    throttle.recordFailure(QStringLiteral("last"), address);
    QVERIFY(!throttle.allows(QStringLiteral("ann"), address));
    QVERIFY(throttle.allows(QStringLiteral("ann"), QStringLiteral("10.0.0.9")));
    m_now += basePause;
    QVERIFY(throttle.allows(QStringLiteral("ann"), address));
}

void TstSignInThrottle::recordsPastTheBoundLoseTheOldest_data()
{
    QTest::addColumn<bool>("byName"); // else by address
    QTest::newRow("user names") << true;
    QTest::newRow("addresses") << false;
}

void TstSignInThrottle::recordsPastTheBoundLoseTheOldest()
{
    QFETCH(bool, byName);
    constexpr int bound = 3;
    SignInThrottle throttle(
        basePause, [this] { return m_now; }, bound);
    // Paused names or addresses, one per millisecond, so each is older than the next.
    const int failures = byName ? SignInThrottle::failuresPerName : SignInThrottle::failuresPerAddress;
    // By name, the failures are spread over addresses 100 and up, and the check uses 99, which
    // never failed. By address, each failure has its own name. So only the kind under test can be
    // what pauses.
    const auto key = [](int i) { return QStringLiteral("10.0.0.%1").arg(i); };
    const auto fail = [&](int i) {
        for (int f = 0; f < failures; ++f) {
            if (byName)
                throttle.recordFailure(QStringLiteral("name%1").arg(i), key(100 + f));
            else
                throttle.recordFailure(QStringLiteral("name%1-%2").arg(i).arg(f), key(i));
        }
        // The whole test moves the clock by 4 ms, far less than the 1000 ms pause, so a record
        // that no longer pauses was dropped and did not run out.
        m_now += 1;
    };
    const auto paused = [&](int i) {
        return byName ? !throttle.allows(QStringLiteral("name%1").arg(i), key(99))
                      : !throttle.allows(QStringLiteral("anyone"), key(i));
    };
    for (int i = 0; i < bound; ++i)
        fail(i);
    for (int i = 0; i < bound; ++i)
        QVERIFY(paused(i));
    // The fourth record exceeds the bound of three: record 0 has to go, and 1 to 3 must still
    // pause.
    fail(bound);
    QVERIFY(!paused(0));
    for (int i = 1; i <= bound; ++i)
        QVERIFY2(paused(i), qPrintable(QString::number(i)));
}

QTEST_GUILESS_MAIN(TstSignInThrottle)
#include "tst_sign_in_throttle.moc"
