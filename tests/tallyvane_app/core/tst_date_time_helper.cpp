/*
 * Checks the conversions between wire timestamps, form text and the date shown on a page,
 * including input that has to be refused. Results depend on the local time zone, so tests that
 * convert between zones first set one with ScopedTimeZone: Brisbane for a constant ten hours ahead
 * of UTC, Berlin for the daylight saving changes. Bad input is handled in two ways:
 * fromTextFieldValue() returns no value, as a form may be half filled, while the UTC string
 * functions throw std::invalid_argument.
 */
#include "core/utils/date_time_helper.h"
#include "support/test_fixtures.h"

#include <QtTest>

namespace {
// Rows are built before the test function sets its zone. A Qt::LocalTime value keeps its date and
// clock fields, so they read the same afterwards.
QDateTime local(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

// "wall-clock|UTC instant" of a local result, for comparisons that show both.
QString shown(const QDateTime &value)
{
    // Showing both halves separates a wrong instant from a wrong display zone. Midnight UTC seen
    // in Brisbane gives "2024-03-05 10:00:00.000|2024-03-05T00:00:00.000Z".
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QLatin1Char('|')
           + DateTimeHelper::toUtcIsoString(value);
}
} // namespace

class TestDateTimeHelper : public QObject
{
    Q_OBJECT
private slots:
    void textAndDisplayForms_data();
    void textAndDisplayForms();
    void fromTextFieldValue_data();
    void fromTextFieldValue();
    void parseOptionalIsoString_data();
    void parseOptionalIsoString();
    void utcStrings_data();
    void utcStrings();
    void malformedUtcStringsFail_data();
    void malformedUtcStringsFail();
    void acrossDaylightSaving_data();
    void acrossDaylightSaving();
    void skippedLocalTimeIsNoTime();
    void secondsToDateTime();
};

void TestDateTimeHelper::textAndDisplayForms_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("textField");
    QTest::addColumn<QString>("display");
    QTest::newRow("afternoon") << local(2024, 3, 5, 14, 30) << "05/03/2024 14:30"
                               << "05-03-2024 02:30 PM";
    // A twelve-hour clock has no hour 0: 00:05 is 12:05 AM, and noon in the next row is 12:00 PM.
    QTest::newRow("just after midnight") << local(2024, 3, 5, 0, 5) << "05/03/2024 00:05"
                                         << "05-03-2024 12:05 AM";
    QTest::newRow("noon") << local(2024, 12, 31, 12, 0) << "31/12/2024 12:00"
                          << "31-12-2024 12:00 PM";
    // A page shows the local clock (Brisbane is UTC+10); a form's text keeps the value's own.
    QTest::newRow("UTC value") << QDateTime(QDate(2024, 3, 5), QTime(23, 59), Qt::UTC) << "05/03/2024 23:59"
                               << "06-03-2024 09:59 AM";
}

void TestDateTimeHelper::textAndDisplayForms()
{
    QFETCH(QDateTime, value);
    QFETCH(QString, textField);
    QFETCH(QString, display);
    // Has to precede the conversions. For the UTC row, formattedDate() adds ten hours to 23:59 and
    // so moves on to the next day, while toTextFieldValue() converts nothing.
    ScopedTimeZone zone("Australia/Brisbane");
    QCOMPARE(DateTimeHelper::toTextFieldValue(value), textField);
    QCOMPARE(DateTimeHelper::formattedDate(value), display);
    // No value gives an empty text, so callers need not check before displaying.
    QCOMPARE(DateTimeHelper::formattedDate(std::nullopt), QString());
}

void TestDateTimeHelper::fromTextFieldValue_data()
{
    QTest::addColumn<QString>("text"); // "<none>" for no text
    QTest::addColumn<QString>("result"); // yyyy-MM-dd HH:mm, or "<none>"
    QTest::newRow("no text") << "<none>"
                             << "<none>";
    QTest::newRow("empty") << ""
                           << "<none>";
    QTest::newRow("placeholder") << "DD/MM/YYYY HH:MM"
                                 << "<none>";
    // Mask letters left in any part make the whole text incomplete; nothing is filled in for them.
    QTest::newRow("year still masked") << "05/03/YYYY 14:30"
                                       << "<none>";
    QTest::newRow("hour still masked") << "05/03/2024 HH:30"
                                       << "<none>";
    QTest::newRow("filled") << "05/03/2024 14:30"
                            << "2024-03-05 14:30";
    // A day the month does not have is refused, not carried over into March. The leap-year row
    // shows that the check knows the year.
    QTest::newRow("31 February") << "31/02/2024 10:00"
                                 << "<none>";
    QTest::newRow("29 February of a leap year") << "29/02/2024 10:00"
                                                << "2024-02-29 10:00";
    // Hour 24 is not read as midnight of the following day.
    QTest::newRow("hour 24") << "05/03/2024 24:00"
                             << "<none>";
    QTest::newRow("minute 60") << "05/03/2024 10:60"
                               << "<none>";
    // The whole text has to match, so even one trailing space is refused. The wire format is more
    // lenient and accepts surrounding blanks.
    QTest::newRow("something after the minutes") << "05/03/2024 10:00 "
                                                 << "<none>";
    QTest::newRow("one-digit day") << "5/03/2024 10:00"
                                   << "<none>";
    QTest::newRow("other separators") << "05-03-2024 10:00"
                                      << "<none>";
    QTest::newRow("lower-case mask") << "dd/mm/yyyy hh:mm"
                                     << "<none>";
}

void TestDateTimeHelper::fromTextFieldValue()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    // Tells a missing text apart from the empty text of the second row; both have to give no
    // value.
    const auto input = text == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(text);
    const auto parsed = DateTimeHelper::fromTextFieldValue(input);
    QCOMPARE(parsed ? parsed->toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("<none>"), result);
    // A form's text names no zone and is taken as local time, which matters as soon as the value
    // is converted to UTC.
    if (parsed)
        QCOMPARE(parsed->timeSpec(), Qt::LocalTime);
}

void TestDateTimeHelper::parseOptionalIsoString_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("result");
    QTest::newRow("null") << "null"
                          << "<none>";
    // Blanks and the empty string count as no value, just like null.
    QTest::newRow("spaces") << R"("   ")"
                            << "<none>";
    QTest::newRow("empty") << R"("")"
                           << "<none>";
    QTest::newRow("padded text") << R"(" 2024-03-05T10:00:00Z ")"
                                 << "2024-03-05T10:00:00Z";
    // Values that are not strings are passed on as their JSON text. Whether the text is a date is
    // not checked at this stage, as "5" and "true" show.
    QTest::newRow("number") << "5"
                            << "5";
    QTest::newRow("boolean") << "true"
                             << "true";
}

void TestDateTimeHelper::parseOptionalIsoString()
{
    QFETCH(QString, json);
    QFETCH(QString, result);
    QCOMPARE(
        DateTimeHelper::parseOptionalIsoString(Json::parse(json.toStdString())).value_or(QStringLiteral("<none>")),
        result);
}

void TestDateTimeHelper::utcStrings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("local"); // wall clock|UTC, ten hours ahead of UTC
    QTest::addColumn<QString>("display");
    QTest::newRow("Z") << "2024-03-05T00:00:00Z"
                       << "2024-03-05 10:00:00.000|2024-03-05T00:00:00.000Z"
                       << "05-03-2024 10:00 AM";
    // Without a zone the clock time is local: midnight in Brisbane is 14:00 UTC on the day before.
    // The date-only row follows the same rule.
    QTest::newRow("no zone: local as it stands") << "2024-03-05T00:00:00"
                                                 << "2024-03-05 00:00:00.000|2024-03-04T14:00:00.000Z"
                                                 << "05-03-2024 12:00 AM";
    // 02:00 at two hours ahead is 00:00 UTC, which Brisbane shows as 10:00.
    QTest::newRow("offset") << "2024-03-05T02:00:00+02:00"
                            << "2024-03-05 10:00:00.000|2024-03-05T00:00:00.000Z"
                            << "05-03-2024 10:00 AM";
    // Seven fraction digits are accepted, but the value keeps only milliseconds: .1234567 becomes
    // .123.
    QTest::newRow("fraction and microseconds") << "2024-03-05T00:00:00.1234567Z"
                                               << "2024-03-05 10:00:00.123|2024-03-05T00:00:00.123Z"
                                               << "05-03-2024 10:00 AM";
    QTest::newRow("date only") << "2024-03-05"
                               << "2024-03-05 00:00:00.000|2024-03-04T14:00:00.000Z"
                               << "05-03-2024 12:00 AM";
    QTest::newRow("minutes only, blank separator") << "2024-03-05 00:30Z"
                                                   << "2024-03-05 10:30:00.000|2024-03-05T00:30:00.000Z"
                                                   << "05-03-2024 10:30 AM";
    // The fraction is a decimal part, not a count of milliseconds: ",5" means 500 ms, not 5 ms. A
    // comma and a lower-case z are both accepted.
    QTest::newRow("comma fraction, one digit") << "2024-03-05T00:00:00,5z"
                                               << "2024-03-05 10:00:00.500|2024-03-05T00:00:00.500Z"
                                               << "05-03-2024 10:00 AM";
    // A negative offset is added to reach UTC: 19:30 plus 4:30 is midnight, which falls on 5 March
    // although the text says 4 March.
    QTest::newRow("offset without colon") << "2024-03-04T19:30:00-0430"
                                          << "2024-03-05 10:00:00.000|2024-03-05T00:00:00.000Z"
                                          << "05-03-2024 10:00 AM";
    QTest::newRow("offset in hours") << "2024-03-05T01:00:00+01"
                                     << "2024-03-05 10:00:00.000|2024-03-05T00:00:00.000Z"
                                     << "05-03-2024 10:00 AM";
    QTest::newRow("padded") << "  2024-03-05T00:00:00Z\n"
                            << "2024-03-05 10:00:00.000|2024-03-05T00:00:00.000Z"
                            << "05-03-2024 10:00 AM";
}

void TestDateTimeHelper::utcStrings()
{
    QFETCH(QString, text);
    // Hides the helper function local() for the rest of this body.
    QFETCH(QString, local);
    QFETCH(QString, display);
    ScopedTimeZone zone("Australia/Brisbane");
    QCOMPARE(shown(DateTimeHelper::utcStringToDateTime(text)), local);
    QCOMPARE(DateTimeHelper::utcStringToFormattedDate(text), display);
}

void TestDateTimeHelper::malformedUtcStringsFail_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("display form") << "05-03-2024 10:00 AM";
    QTest::newRow("text-field form") << "05/03/2024 10:00";
    // An impossible date is an error, not a date in March.
    QTest::newRow("30 February") << "2024-02-30T00:00:00Z";
    QTest::newRow("hour 25") << "2024-03-05T25:00:00Z";
    // The empty text throws here, while parseOptionalIsoString() turns it into no value. Optional
    // fields have to pass through that function first.
    QTest::newRow("empty") << "";
    QTest::newRow("trailing words") << "2024-03-05T00:00:00Z please";
    // From here to the offset row, a character that introduces an optional part is there but the
    // part is missing or incomplete. Leaving the part out altogether would be accepted.
    QTest::newRow("separator without a time") << "2024-03-05T";
    QTest::newRow("hour without minutes") << "2024-03-05T10Z";
    QTest::newRow("point without a fraction") << "2024-03-05T10:00:00.Z";
    QTest::newRow("colon without offset minutes") << "2024-03-05T10:00:00+02:";
    QTest::newRow("one-digit month") << "2024-3-05";
    // Unicode classes these as digits too, so a check with QChar::isDigit() would let them
    // through; only ASCII digits count.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0662\u0660\u0662\u0664-03-05");
    QTest::newRow("two zones") << "2024-03-05T10:00:00Z+01:00";
}

void TestDateTimeHelper::malformedUtcStringsFail()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DateTimeHelper::utcStringToDateTime(text));
    // The formatting function passes the failure on and does not substitute an empty or partial
    // text.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, DateTimeHelper::utcStringToFormattedDate(text));
}

void TestDateTimeHelper::acrossDaylightSaving_data()
{
    QTest::addColumn<QString>("utc");
    QTest::addColumn<QString>("display");
    // Berlin: 02:00 local becomes 03:00 on 31 March 2024; 03:00 becomes 02:00 on 27 October.
    QTest::newRow("last minute of winter time") << "2024-03-31T00:59:00Z"
                                                << "31-03-2024 01:59 AM";
    // One minute after the previous row in UTC, yet the display jumps from 01:59 to 03:00.
    QTest::newRow("first minute of summer time") << "2024-03-31T01:00:00Z"
                                                 << "31-03-2024 03:00 AM";
    // This row and the next are an hour apart but display alike, so a displayed text cannot be
    // turned back into a definite instant.
    QTest::newRow("02:30 in summer time") << "2024-10-27T00:30:00Z"
                                          << "27-10-2024 02:30 AM";
    QTest::newRow("02:30 again in winter time") << "2024-10-27T01:30:00Z"
                                                << "27-10-2024 02:30 AM";
    // 12:00 at +02:00 is 10:00 UTC, and Berlin's summer time adds the same two hours again.
    QTest::newRow("summer offset in the text") << "2024-07-01T12:00:00+02:00"
                                               << "01-07-2024 12:00 PM";
}

void TestDateTimeHelper::acrossDaylightSaving()
{
    QFETCH(QString, utc);
    QFETCH(QString, display);
    ScopedTimeZone zone("Europe/Berlin");
    QCOMPARE(DateTimeHelper::utcStringToFormattedDate(utc), display);
    // Back to the wire, the instant is unchanged.
    const QDateTime value = DateTimeHelper::utcStringToDateTime(utc);
    // Qt's own ISO parser serves as an independent reference. Both sides are converted to UTC, so
    // only the instant counts, which also tells the two 02:30 rows apart.
    QCOMPARE(value.toUTC(), QDateTime::fromString(utc, Qt::ISODate).toUTC());
}

void TestDateTimeHelper::skippedLocalTimeIsNoTime()
{
    ScopedTimeZone zone("Europe/Berlin");
    // 02:30 on 31 March 2024 never happened in Berlin.
    QCOMPARE(DateTimeHelper::fromTextFieldValue(QStringLiteral("31/03/2024 02:30")), std::nullopt);
    // The last minute before the gap and the first one after it are valid. They use different
    // offsets, +1 and +2 hours, and so lie just one minute apart in UTC: 00:59 and 01:00.
    const auto before = DateTimeHelper::fromTextFieldValue(QStringLiteral("31/03/2024 01:59"));
    const auto after = DateTimeHelper::fromTextFieldValue(QStringLiteral("31/03/2024 03:00"));
    QVERIFY(before && after);
    QCOMPARE(DateTimeHelper::toUtcIsoString(*before), QStringLiteral("2024-03-31T00:59:00.000Z"));
    QCOMPARE(DateTimeHelper::toUtcIsoString(*after), QStringLiteral("2024-03-31T01:00:00.000Z"));
    // A record's time without a zone may still fall there: it goes back out read with
    // the offset before the change, as the clock showed it.
    QCOMPARE(DateTimeHelper::toUtcIsoString(QDateTime(QDate(2024, 3, 31), QTime(2, 30), Qt::LocalTime)),
             QStringLiteral("2024-03-31T01:30:00.000Z"));
}

void TestDateTimeHelper::secondsToDateTime()
{
    const QDateTime newYear = DateTimeHelper::secondsToDateTime(1735689600);
    // The result is in UTC and not local, which is why this test needs no fixed zone.
    QCOMPARE(newYear.timeSpec(), Qt::UTC);
    QCOMPARE(DateTimeHelper::toUtcIsoString(newYear), QStringLiteral("2025-01-01T00:00:00.000Z"));
    // Zero is a real instant, the start of the epoch, and does not stand for a missing time.
    QCOMPARE(DateTimeHelper::toUtcIsoString(DateTimeHelper::secondsToDateTime(0)),
             QStringLiteral("1970-01-01T00:00:00.000Z"));
    // Negative counts reach back before 1970.
    QCOMPARE(DateTimeHelper::toUtcIsoString(DateTimeHelper::secondsToDateTime(-1)),
             QStringLiteral("1969-12-31T23:59:59.000Z"));
    // Multiplied by 1000 this is 9.0e18 milliseconds, which still fits a 64-bit integer. The limit
    // that is enforced is therefore tighter than plain overflow, and it holds on the negative side
    // too.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, DateTimeHelper::secondsToDateTime(9'000'000'000'000'000LL));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, DateTimeHelper::secondsToDateTime(-9'000'000'000'000'000LL));
}

QTEST_MAIN(TestDateTimeHelper)
#include "tst_date_time_helper.moc"
