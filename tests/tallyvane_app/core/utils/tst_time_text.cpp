/*
 * Checks that a TimeText gives back the very text it was built from and that its milliseconds
 * match what DateTimeHelper reads from the same text. A table of readable and refused forms feeds
 * the main test, and the other two cover a time without a zone and the differences between null,
 * blank and equal. Tests that read an instant pin the local zone to Europe/Berlin first, so the
 * outcome does not depend on the machine.
 */
#include "core/utils/time_text.h"

#include "core/utils/date_time_helper.h"
#include "support/test_fixtures.h"

#include <QtTest>

// Record times: the text must go back out exactly as it came, whatever its form, and
// the milliseconds read once must be those the text names.
class TestTimeText : public QObject
{
    Q_OBJECT
private slots:
    void givesTheTextBackAndItsInstant_data();
    void givesTheTextBackAndItsInstant();
    void wallClockTimeIsReadInTheLocalZone();
    void nullBlankAndEquality();
};

void TestTimeText::givesTheTextBackAndItsInstant_data()
{
    QTest::addColumn<QString>("text");
    // What DateTimeHelper reads, or nothing when it refuses the text.
    QTest::addColumn<bool>("readable");
    QTest::newRow("UTC") << QString("2024-03-05T12:30:00Z") << true;
    QTest::newRow("UTC with milliseconds") << QString("2024-03-05T12:30:00.250Z") << true;
    QTest::newRow("zero milliseconds") << QString("2024-03-05T12:30:00.000Z") << true;
    QTest::newRow("offset") << QString("2024-03-05T13:30:00+01:00") << true;
    // At five and a half hours behind UTC, 23:30 on 4 March is 05:00 UTC on 5 March, and the
    // single digit .5 means 500 milliseconds.
    QTest::newRow("negative offset, day before") << QString("2024-03-04T23:30:00.5-05:30") << true;
    QTest::newRow("zero offset") << QString("2024-03-05T12:30:00+00:00") << true;
    QTest::newRow("minus zero offset") << QString("2024-03-05T12:30:00-00:00") << true;
    QTest::newRow("offset without colon") << QString("2024-03-05T13:30:00+0100") << true;
    QTest::newRow("lower-case z") << QString("2024-03-05T12:30:00z") << true;
    QTest::newRow("fine fraction") << QString("2024-03-05T12:30:00.1234567Z") << true;
    QTest::newRow("blank separator") << QString("2024-03-05 12:30:00Z") << true;
    QTest::newRow("no seconds") << QString("2024-03-05T12:30Z") << true;
    QTest::newRow("leap day") << QString("2024-02-29T00:00:00Z") << true;
    QTest::newRow("before 1970") << QString("1969-12-31T23:59:59.999Z") << true;
    QTest::newRow("surrounding blanks") << QString(" 2024-03-05T12:30:00Z ") << true;
    QTest::newRow("no such day") << QString("2024-02-30T12:00:00Z") << false;
    QTest::newRow("not a time") << QString("soon") << false;
    QTest::newRow("empty") << QString("") << false;
}

void TestTimeText::givesTheTextBackAndItsInstant()
{
    QFETCH(QString, text);
    QFETCH(bool, readable);
    ScopedTimeZone tz("Europe/Berlin");
    const TimeText time(text);
    QCOMPARE(time.toString(), text);
    QVERIFY(time == text);
    TimeText copy = time;
    QCOMPARE(copy.toString(), text);
    // The copy is given up here, so the moved value is compared with the untouched original.
    TimeText moved = std::move(copy);
    QVERIFY(moved == time);
    // A refused text still passes all the text checks above; it only has no milliseconds, which is
    // why the value is read only in readable rows.
    QCOMPARE(time.utcMs().has_value(), readable);
    if (readable)
        QCOMPARE(*time.utcMs(), DateTimeHelper::utcStringToDateTime(text).toMSecsSinceEpoch());
}

void TestTimeText::wallClockTimeIsReadInTheLocalZone()
{
    // Berlin went from 02:00 to 03:00 that night, so 03:30 is already two hours ahead of UTC and
    // gives 01:30; the winter offset would wrongly give 02:30.
    ScopedTimeZone tz("Europe/Berlin");
    // The form the edit writes: local, no zone; 1:30 UTC after the clocks went forward.
    const TimeText time(QStringLiteral("2024-03-31T03:30:00.000"));
    QCOMPARE(time.toString(), QStringLiteral("2024-03-31T03:30:00.000"));
    QCOMPARE(time.reading()->zoned, false);
    QCOMPARE(*time.utcMs(), QDateTime(QDate(2024, 3, 31), QTime(1, 30), Qt::UTC).toMSecsSinceEpoch());
}

void TestTimeText::nullBlankAndEquality()
{
    QVERIFY(TimeText().isNull());
    QVERIFY(TimeText(std::optional<QString>()).isNull());
    QVERIFY(!TimeText(QString("")).isNull());
    QVERIFY(TimeText(QString("  ")).isBlank());
    QVERIFY(!TimeText(QString("2024-03-05T12:30:00Z")).isBlank());
    QVERIFY(TimeText() != TimeText(QString("")));
    QVERIFY(TimeText() == std::nullopt);
    QVERIFY(TimeText(QString("2024-03-05T12:30:00Z")) == std::optional<QString>("2024-03-05T12:30:00Z"));
    // The same instant written otherwise is another text.
    QVERIFY(TimeText(QString("2024-03-05T12:30:00Z")) != TimeText(QString("2024-03-05T12:30:00.000Z")));
    // 13:30 at +01:00 is 12:30 UTC, yet the two differ, because equality goes by the text and not
    // by the instant.
    QVERIFY(TimeText(QString("2024-03-05T12:30:00Z")) != TimeText(QString("2024-03-05T13:30:00+01:00")));
    QVERIFY(!TimeText(QString("x")).reading());
}

QTEST_GUILESS_MAIN(TestTimeText)
#include "tst_time_text.moc"
