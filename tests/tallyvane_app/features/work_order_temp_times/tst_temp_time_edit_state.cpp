/*
 * Checks how a temp-time row is turned into editable form values and how start, end, hours and the
 * Send box react to one another. A case builds a row from UTC time strings, constructs the state
 * from it, makes entries through the enter methods, then reads the getters or the values()
 * snapshot a save would use. Expected times are written as local text, so the fixed zone set
 * before each case is what makes the two forms comparable. Two rules run through the cases: less
 * than 8 hours ticks Send, and a recalculation to 8 hours or more leaves the box alone.
 */
#include "features/work_order_temp_times/presentation/view_models/temp_time_edit_state.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"
#include "support/test_fixtures.h"

#include <QtTest>

using Row = WorkOrderTempTimeViewModel;

namespace {
// The times are passed as given, so a case can open the form with a missing, blank or unreadable
// string. The activity gets an id and a code but no description.
Row rowFrom(std::optional<QString> start, std::optional<QString> end, bool sent = false)
{
    Row row;
    row.tempTimeId = QStringLiteral("t1");
    row.person = TempTimePerson{.userName = QStringLiteral("Ann Lee")};
    row.workCentre = TempTimeWorkCentre{.workCenterName = QStringLiteral("Assembly")};
    row.workOrderNumber = QStringLiteral("12345");
    row.activity = TempTimeActivity{.classificationId = QStringLiteral("c1"),
                                    .classificationCode = QStringLiteral("ASM")};
    row.startTime = std::move(start);
    row.endTime = std::move(end);
    row.sent = sent;
    return row;
}

// Reads the text in the current local zone, so it must be called after init() has set that zone.
// In these March dates 07:00 here equals 06:00 UTC in a row.
QDateTime local(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}
} // namespace

// The edit form's values and the rules that keep start, end, hours and Send consistent.
class TestTempTimeEditState : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row too, so the zone of the machine running the tests
    // has no influence on the expected hours.
    void init() { m_tz = std::make_unique<ScopedTimeZone>("Europe/Berlin"); }
    void cleanup() { m_tz.reset(); }

    void opensFromTheRow_data();
    void opensFromTheRow();
    void unreadableOrMissingTimesOpenWithNow_data();
    void unreadableOrMissingTimesOpenWithNow();
    void hoursEntryMovesTheEnd_data();
    void hoursEntryMovesTheEnd();
    void hoursTextThatIsNoNumberChangesNothing_data();
    void hoursTextThatIsNoNumberChangesNothing();
    void dateEntriesRecomputeHours_data();
    void dateEntriesRecomputeHours();
    void autoSendNeverClearsTheBox();
    void typingHoldsSendUntilTheEntryIsFinished();
    void valuesCarryTheEdits();
    void savedValuesSendUnderEightHours_data();
    void savedValuesSendUnderEightHours();

private:
    std::unique_ptr<ScopedTimeZone> m_tz;
};

// Hours come from the two times: 07:00 to 15:20 local is 500 minutes, 500 / 60 = 8.333, shown as
// 8.33. The box is ticked below 8 hours; otherwise it keeps the row's flag.
void TestTempTimeEditState::opensFromTheRow_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("rowSent");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<bool>("sent");
    // The row starts at 07:00 local (06:00 UTC in winter).
    QTest::newRow("8 h 20: box as the row had it") << "2024-03-05T14:20:00Z" << false << "8.33" << false;
    // 13:00 UTC is 14:00 local, 7 hours after the start, so the box opens ticked although the row
    // is unsent.
    QTest::newRow("7 h: box ticked") << "2024-03-05T13:00:00Z" << false << "7.00" << true;
    QTest::newRow("exactly 8 h: not ticked") << "2024-03-05T14:00:00Z" << false << "8.00" << false;
}

void TestTempTimeEditState::opensFromTheRow()
{
    QFETCH(QString, end);
    QFETCH(bool, rowSent);
    QFETCH(QString, hours);
    QFETCH(bool, sent);
    Row row = rowFrom(QStringLiteral("2024-03-05T06:00:00Z"), end, rowSent);
    row.hours = 1.0; // the stored hours are not what the form opens with
    const TempTimeEditState state(row);
    QCOMPARE(state.start(), local("2024-03-05 07:00"));
    QCOMPARE(state.hoursText(), hours);
    QCOMPARE(state.sent(), sent);
    QCOMPARE(state.tradesPerson(), QStringLiteral("Ann Lee"));
    QCOMPARE(state.activity().code, QStringLiteral("ASM"));
    // A description the row lacks reaches the form as an empty string, not as an optional the form
    // would have to test.
    QCOMPARE(state.activity().description, QString());
}

void TestTempTimeEditState::unreadableOrMissingTimesOpenWithNow_data()
{
    QTest::addColumn<std::optional<QString>>("start");
    QTest::addColumn<std::optional<QString>>("end");
    // The two flags say which fallback is expected: the clock for the start, and the start for the
    // end.
    QTest::addColumn<bool>("startIsNow");
    QTest::addColumn<bool>("endIsStart");
    // The end is readable here, so it does not fall back to the start and the test makes no claim
    // about it.
    QTest::newRow("no start") << std::optional<QString>() << std::optional<QString>("2024-03-05T14:00:00Z") << true
                              << false;
    // With neither time usable the fallbacks chain: the start becomes now and the end follows that
    // start.
    QTest::newRow("unreadable start") << std::optional<QString>("05/03/2024 7am") << std::optional<QString>()
                                      << true << true;
    QTest::newRow("unreadable end") << std::optional<QString>("2024-03-05T06:00:00Z")
                                    << std::optional<QString>("not a time") << false << true;
    // Spaces count as no end time, just like an absent value.
    QTest::newRow("blank end") << std::optional<QString>("2024-03-05T06:00:00Z") << std::optional<QString>("  ")
                               << false << true;
}

void TestTempTimeEditState::unreadableOrMissingTimesOpenWithNow()
{
    QFETCH(std::optional<QString>, start);
    QFETCH(std::optional<QString>, end);
    QFETCH(bool, startIsNow);
    QFETCH(bool, endIsStart);
    const QDateTime before = QDateTime::currentDateTime();
    const TempTimeEditState state(rowFrom(start, end));
    // The state reads the clock a moment after the sample above, so the two are compared with a
    // tolerance of under 5 seconds instead of for equality.
    if (startIsNow)
        QVERIFY(std::abs(state.start().secsTo(before)) < 5);
    else
        QCOMPARE(state.start(), local("2024-03-05 07:00"));
    // An end equal to the start gives 0 hours, which is under 8, so Send is ticked although the
    // row came in unsent.
    if (endIsStart) {
        QCOMPARE(state.end(), state.start());
        QCOMPARE(state.hours(), 0.0);
        QVERIFY(state.sent());
    }
}

void TestTempTimeEditState::hoursEntryMovesTheEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("sent");
    // The hours text after the entry, always with two decimals. It follows the typed number and
    // not the whole minutes the end moved by.
    QTest::addColumn<QString>("shown");
    // Start 06:00 local, end 15:00 (9 h), box not ticked.
    QTest::newRow("9 h: end 15:00, box unchanged") << "9"
                                                   << "2024-03-05 15:00" << false << "9.00";
    QTest::newRow("exactly 8 h: box unchanged") << "8"
                                                << "2024-03-05 14:00" << false << "8.00";
    // 7.99 * 60 = 479.4 minutes, rounded to 479, which is 7 h 59 after 06:00.
    QTest::newRow("7.99 h: ticked") << "7.99"
                                    << "2024-03-05 13:59" << true << "7.99";
    QTest::newRow("7.25 h: 435 minutes, ticked") << "7.25"
                                                 << "2024-03-05 13:15" << true << "7.25";
    // Spaces around the number are accepted.
    QTest::newRow("7.5 shows 7.50") << " 7.5 "
                                    << "2024-03-05 13:30" << true << "7.50";
    // 0.01 * 60 = 0.6 rounds up to one minute, while 0.008 * 60 = 0.48 in the next case rounds
    // down to none. The text still shows 0.008 as 0.01.
    QTest::newRow("0.01 h is one minute") << "0.01"
                                          << "2024-03-05 06:01" << true << "0.01";
    QTest::newRow("0.008 h is no minute") << "0.008"
                                          << "2024-03-05 06:00" << true << "0.01";
    // A typed negative is kept as it is and carries the end before the start. An end typed before
    // the start gives 0.00 hours instead.
    QTest::newRow("negative moves before the start, ticks") << "-1"
                                                            << "2024-03-05 05:00" << true << "-1.00";
    QTest::newRow("across midnight") << "20"
                                     << "2024-03-06 02:00" << false << "20.00";
}

void TestTempTimeEditState::hoursEntryMovesTheEnd()
{
    QFETCH(QString, text);
    QFETCH(QString, end);
    QFETCH(bool, sent);
    QFETCH(QString, shown);
    // 05:00 and 14:00 UTC are 06:00 and 15:00 local: 9 hours with the box clear.
    TempTimeEditState state(
        rowFrom(QStringLiteral("2024-03-05T05:00:00Z"), QStringLiteral("2024-03-05T14:00:00Z")));
    // Confirms the box starts clear, so a tick found further down comes from the entry.
    QCOMPARE(state.sent(), false);
    QVERIFY(state.enterHoursText(text));
    QCOMPARE(state.end(), local(end.toLatin1().constData()));
    // An hours entry keeps the start fixed; the end is the side that gives way.
    QCOMPARE(state.start(), local("2024-03-05 06:00"));
    QCOMPARE(state.sent(), sent);
    QCOMPARE(state.hoursText(), shown);
}

void TestTempTimeEditState::hoursTextThatIsNoNumberChangesNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("blank") << "   ";
    QTest::newRow("letter") << "a";
    QTest::newRow("number then letter") << "7h";
    // Qt's number parsing accepts "inf" and "nan" as doubles, so a successful parse is not enough
    // to accept the text.
    QTest::newRow("infinity") << "inf";
    QTest::newRow("not a number") << "nan";
    // A finite double, but the minutes it stands for fit no integer and no date, so it has to be
    // refused before the end is calculated.
    QTest::newRow("beyond any record") << "1e300";
}

void TestTempTimeEditState::hoursTextThatIsNoNumberChangesNothing()
{
    QFETCH(QString, text);
    TempTimeEditState state(
        rowFrom(QStringLiteral("2024-03-05T05:00:00Z"), QStringLiteral("2024-03-05T14:00:00Z")));
    // A refused entry returns false and leaves end, hours and box together as they were, so the
    // form stays consistent.
    QVERIFY(!state.enterHoursText(text));
    QCOMPARE(state.end(), local("2024-03-05 15:00"));
    QCOMPARE(state.hoursText(), QStringLiteral("9.00"));
    QCOMPARE(state.sent(), false);
}

void TestTempTimeEditState::dateEntriesRecomputeHours_data()
{
    QTest::addColumn<bool>("startField");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<bool>("sent");
    // Start 06:00, end 15:00.
    QTest::newRow("later end") << false << "05/03/2024 16:30" << true << "10.50" << false;
    // The difference of minus one hour is held at 0, and 0 is under 8, hence the tick.
    QTest::newRow("end before start: 0 hours, ticked") << false << "05/03/2024 05:00" << true << "0.00" << true;
    // Moving the start leaves the end at 15:00: 08:00 to 15:00 is 7 hours.
    QTest::newRow("later start: under 8, ticked") << true << "05/03/2024 08:00" << true << "7.00" << true;
    QTest::newRow("incomplete text") << false << "05/03/2024 1" << false << "9.00" << false;
    QTest::newRow("mask still showing") << true << "05/03/2024 HH:MM" << false << "9.00" << false;
    // The text has the right shape but names no calendar day, so it is refused and not rolled over
    // into March.
    QTest::newRow("no such day") << true << "31/02/2024 08:00" << false << "9.00" << false;
}

void TestTempTimeEditState::dateEntriesRecomputeHours()
{
    QFETCH(bool, startField);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, hours);
    QFETCH(bool, sent);
    TempTimeEditState state(
        rowFrom(QStringLiteral("2024-03-05T05:00:00Z"), QStringLiteral("2024-03-05T14:00:00Z")));
    // Both date fields report acceptance in the same way; a refusal leaves the 9 hours and the
    // clear box.
    QCOMPARE(startField ? state.enterStartText(text) : state.enterEndText(text), accepted);
    QCOMPARE(state.hoursText(), hours);
    QCOMPARE(state.sent(), sent);
}

void TestTempTimeEditState::autoSendNeverClearsTheBox()
{
    TempTimeEditState state(
        rowFrom(QStringLiteral("2024-03-05T05:00:00Z"), QStringLiteral("2024-03-05T14:00:00Z")));
    QVERIFY(state.enterHours(7.0));
    QVERIFY(state.sent());
    QVERIFY(state.enterHours(10.0));
    QVERIFY(state.sent()); // 10 hours leave the ticked box ticked
    // A box cleared by hand stays clear while the hours are 8 or more: the end at 18:00 gives 12
    // hours and no new tick.
    state.setSent(false);
    QVERIFY(state.enterEndText(QStringLiteral("05/03/2024 18:00")));
    QVERIFY(!state.sent());
}

void TestTempTimeEditState::typingHoldsSendUntilTheEntryIsFinished()
{
    TempTimeEditState state(
        rowFrom(QStringLiteral("2024-03-05T05:00:00Z"), QStringLiteral("2024-03-05T14:00:00Z")));
    // The false argument marks the entry as unfinished: the end follows at once, but Send waits.
    // Without the wait the "1" would tick the box, and since the rule does not clear it, the
    // finished "10" would go out as sent.
    QVERIFY(state.enterHoursText(QStringLiteral("1"), false)); // on the way to "10"
    QCOMPARE(state.end(), local("2024-03-05 07:00"));
    QVERIFY(!state.sent());
    QVERIFY(state.enterHoursText(QStringLiteral("10"), false));
    // Finishing applies the 8 hour rule to the last typed value, here 10.
    state.finishHoursEntry();
    QVERIFY(!state.sent());
    QCOMPARE(state.end(), local("2024-03-05 16:00"));

    QVERIFY(state.enterHoursText(QStringLiteral("7.5"), false));
    QVERIFY(!state.sent());
    // values() applies the rule itself, so a save does not depend on finishHoursEntry() having
    // run. The box on the form is still clear at this point.
    QVERIFY(state.values().sent); // saved before the entry was finished: still marked
    state.finishHoursEntry();
    QVERIFY(state.sent());
}

void TestTempTimeEditState::valuesCarryTheEdits()
{
    TempTimeEditState state(
        rowFrom(QStringLiteral("2024-03-05T05:00:00Z"), QStringLiteral("2024-03-05T14:00:00Z")));
    state.setWorkOrderNumber(QStringLiteral("999"));
    // The members are given in the order id, code, description.
    state.setActivity({QStringLiteral("c2"), QStringLiteral("PNT"), QStringLiteral("Paint")});
    QVERIFY(state.enterHours(8.5));
    const TempTimeFormValues values = state.values();
    QCOMPARE(values.workOrderNumber, QStringLiteral("999"));
    QCOMPARE(values.classificationId, QStringLiteral("c2"));
    QCOMPARE(values.classificationCode, QStringLiteral("PNT"));
    QCOMPARE(values.classificationDescription, QStringLiteral("Paint"));
    QCOMPARE(values.startDate, local("2024-03-05 06:00"));
    // 8.5 hours are 510 minutes, and 06:00 plus 8 h 30 is 14:30.
    QCOMPARE(values.endDate, local("2024-03-05 14:30"));
    QCOMPARE(values.hours, 8.5);
    QCOMPARE(values.sent, false);
}

void TestTempTimeEditState::savedValuesSendUnderEightHours_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<bool>("sent");
    QTest::newRow("8 h") << 8.0 << false;
    QTest::newRow("7.99 h") << 7.99 << true;
}

// Checks the flag in the saved snapshot, where 8 hours is the first value that is not marked.
void TestTempTimeEditState::savedValuesSendUnderEightHours()
{
    QFETCH(double, hours);
    QFETCH(bool, sent);
    TempTimeEditState state(
        rowFrom(QStringLiteral("2024-03-05T05:00:00Z"), QStringLiteral("2024-03-05T14:00:00Z")));
    QVERIFY(state.enterHours(hours));
    QCOMPARE(state.values().sent, sent);
}

// The state needs no GUI application object. The moc output is included after it because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestTempTimeEditState)
#include "tst_temp_time_edit_state.moc"
