/*
 * Checks the fixed-width text that WorkOrderTempTimeDatFormat writes for a temp time row. JSON
 * changes are laid over one example record, turned into a view model by rowOf(), then written by
 * toDatString() as one line or by toDatFile() as newline-ended UTF-8 lines. The _data functions
 * supply the inputs and expected texts, and the test of the same name compares them. The local
 * time zone is state shared by all tests: it must be set before a row is built, because end times
 * without a zone are read as local time.
 */
#include "features/work_order_temp_times/data/models/work_order_temp_time_model.h"
#include "features/work_order_temp_times/domain/entities/work_order_temp_time_entity.h"
#include "features/work_order_temp_times/presentation/export/work_order_temp_time_dat_format.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"
#include "support/test_fixtures.h"
#include "temp_time_test_support.h"

#include <QtTest>

#include <cmath>

using namespace TempTimeTest;
// QTest::addColumn and QFETCH move values through QVariant, so Json has to be a registered
// metatype before a column can hold it. The macro must stay at global scope, ahead of the first
// use.
Q_DECLARE_METATYPE(Json)

namespace {
// Builds a row the long way, from JSON record to model, entity and view model, so each case also
// runs through the parsing. Call it only once the wanted time zone is in force.
WorkOrderTempTimeViewModel rowOf(const Json &overrides)
{
    // The example record: work order 12345, operation 20, centre WC1, user 42,
    // end 5 March 2024 14:30 local (UTC+2), 7.5 hours, activity ASM.
    Json base = {{"workOrderNumber", "12345"},
                 {"operationNumber", "20"},
                 {"operatorNumber", "7"},
                 {"workCentreCode", "WC1"},
                 {"userNumber", "42"},
                 {"endTime", "2024-03-05T12:30:00Z"},
                 {"hours", 7.5},
                 {"classificationCode", "ASM"}};
    // An override replaces the base value under its key and leaves the others alone. A null
    // override therefore stores a null rather than removing the key, and an empty object gives the
    // example record unchanged.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        base[it.key()] = it.value();
    return WorkOrderTempTimeViewModel::fromEntity(
        WorkOrderTempTimeEntity::fromModel(WorkOrderTempTimeModel::fromJson(record("t1", base))));
}
} // namespace

// Qt Test runs init() and cleanup() around each data row, not just around each function, so each
// row starts in the same zone. The _data functions run before init(), so their tables must not
// hold anything worked out from the local zone.
class TestWorkOrderTempTimeDatFormat : public QObject
{
    Q_OBJECT
private slots:
    // Zone names under Etc/ count the sign the other way round: GMT-2 is two hours ahead of UTC,
    // so 12:30Z becomes 14:30.
    void init() { m_tz = std::make_unique<ScopedTimeZone>("Etc/GMT-2"); } // UTC+2, no DST
    void cleanup() { m_tz.reset(); }

    void fields_data();
    void fields();
    void missingEndTimeWritesNow();
    void hoursAsQtWritesThem();
    void clockChangeTimes_data();
    void clockChangeTimes();
    void charactersOutsideTheBasicPlane_data();
    void charactersOutsideTheBasicPlane();
    void lineOfAnotherLengthIsRefused_data();
    void lineOfAnotherLengthIsRefused();
    void fileOfManyDistinctValues_data();
    void fileOfManyDistinctValues();
    void clockChangeDaysInOneFile_data();
    void clockChangeDaysInOneFile();
    void missingEndTimesInAFile();

private:
    // Held by pointer so that cleanup() can end the zone's scope between rows. A test that needs
    // another zone makes a local ScopedTimeZone inside this one, and that object is gone again
    // before cleanup() runs.
    std::unique_ptr<ScopedTimeZone> m_tz;
};

// Each row names the changes to the example record and the full line expected from them. Field
// indexes run from 0 to 9: work order, operation, centre, seven blanks, user, date, time, four
// blanks, hours, activity code.
void TestWorkOrderTempTimeDatFormat::fields_data()
{
    QTest::addColumn<Json>("changes");
    QTest::addColumn<QStringList>("expected"); // the ten fields, run together

    const QString blanks7 = "       ", blanks4 = "    ";
    // The two blank fields are filled in here, at indexes 3 and 7, so the callers pass only the
    // eight that vary.
    auto line = [&](QString wo, QString op, QString wc, QString user, QString date, QString time, QString hours,
                    QString code) {
        return QStringList{wo, op, wc, blanks7, user, date, time, blanks4, hours, code};
    };
    // The widths 10, 4, 4, 7, 5, 8, 6, 4, 4 and 6 add up to 58 characters, the line length the
    // other tests count on. Numbers are padded with zeros on the left, codes with blanks on the
    // right.
    const QStringList example = line("0000012345", "0020", "WC1 ", "00042", "05032024", "143000", "07.5",
                                     "ASM   ");
    // Works on a copy, so one case can't leak into the next. The index is that of the field in the
    // list, not a character position.
    auto exampleWith = [&](int field, const QString &value) {
        QStringList fields = example;
        fields[field] = value;
        return fields;
    };

    QTest::newRow("the example line") << Json::object() << example;
    // The operation keeps its right end, 12345 giving 2345, while the centre and activity codes
    // below keep their left end.
    QTest::newRow("operation cut to its last 4") << Json{{"operationNumber", "12345"}} << exampleWith(1, "2345");
    QTest::newRow("blank operation: operator number")
        << Json{{"operationNumber", " "}, {"operatorNumber", "7"}} << exampleWith(1, "0007");
    // With both numbers empty there is nothing to fall back on, and the zero padding alone fills
    // the field.
    QTest::newRow("no operation at all")
        << Json{{"operationNumber", ""}, {"operatorNumber", ""}} << exampleWith(1, "0000");
    QTest::newRow("centre code cut to 4") << Json{{"workCentreCode", "ABCDEF"}} << exampleWith(2, "ABCD");
    QTest::newRow("empty centre code") << Json{{"workCentreCode", ""}} << exampleWith(2, "    ");
    QTest::newRow("activity code cut to 6")
        << Json{{"classificationCode", "ABCDEFGH"}} << exampleWith(9, "ABCDEF");
    QTest::newRow("null user number") << Json{{"userNumber", nullptr}} << exampleWith(4, "00000");
    QTest::newRow("hours 0.0") << Json{{"hours", 0.0}} << exampleWith(8, "00.0");
    // 12.25 is exact in binary, so this is a true tie, and it goes away from zero to 12.3.
    QTest::newRow("hours 12.25") << Json{{"hours", 12.25}} << exampleWith(8, "12.3");
    QTest::newRow("hours 8.04") << Json{{"hours", 8.04}} << exampleWith(8, "08.0");
    // Longer than nominal: written whole.
    QTest::newRow("long work order") << Json{{"workOrderNumber", "12345678901"}} << exampleWith(0, "12345678901");
    QTest::newRow("long user number") << Json{{"userNumber", "1234567"}} << exampleWith(4, "1234567");
    QTest::newRow("long hours") << Json{{"hours", 123.45}} << exampleWith(8, "123.5");
    // 23:30Z plus two hours is 01:30 on the 6th, so both date and time change. exampleWith() sets
    // the date and replaceInStrings() the time; that works because 143000 occurs in no other field
    // of the example.
    QTest::newRow("UTC end on the next local day")
        << Json{{"endTime", "2024-03-05T23:30:00Z"}}
        << exampleWith(5, "06032024").replaceInStrings("143000", "013000");
    // The milliseconds are dropped, not rounded: 23:59:59.999 local stays 235959 and doesn't tip
    // over into the next day.
    QTest::newRow("last second of a local day") << Json{{"endTime", "2024-03-05T21:59:59.999Z"}}
                                                << exampleWith(5, "05032024").replaceInStrings("143000", "235959");
    QTest::newRow("last day of year 9999") << Json{{"endTime", "9999-12-31T21:59:59Z"}}
                                           << exampleWith(5, "31129999").replaceInStrings("143000", "235959");
    // Instants before 1970 have a negative count since the epoch, where splitting into days and
    // seconds has to round down. 20:17:40Z must give 22:17:40 on the same day.
    QTest::newRow("end before 1970") << Json{{"endTime", "1969-07-20T20:17:40Z"}}
                                     << exampleWith(5, "20071969").replaceInStrings("143000", "221740");
    // The instant is before the epoch, but two hours later on the local clock it is 01:30 on 1
    // January 1970, so the sign changes between UTC and local time.
    QTest::newRow("UTC end before 1970, local after")
        << Json{{"endTime", "1969-12-31T23:30:00Z"}}
        << exampleWith(5, "01011970").replaceInStrings("143000", "013000");
    QTest::newRow("local end on the first of 1970")
        << Json{{"endTime", "1970-01-01T00:00:00"}}
        << exampleWith(5, "01011970").replaceInStrings("143000", "000000");
    // Text without a Z is taken as local time, so 14:30 here is the same end as 12:30Z in the
    // example record.
    QTest::newRow("local end without zone") << Json{{"endTime", "2024-03-05T14:30:00"}} << example;
    // The calendar the stamp is written in is the one the time was read in.
    QTest::newRow("leap day") << Json{{"endTime", "2024-02-29T12:00:00Z"}}
                              << exampleWith(5, "29022024").replaceInStrings("143000", "140000");
    // 1900 is not a leap year, so two hours after 23:30 on 28 February it is 01:30 on 1 March. In
    // 2000, the next case, the same step lands on 29 February.
    QTest::newRow("no leap day in 1900") << Json{{"endTime", "1900-02-28T23:30:00Z"}}
                                         << exampleWith(5, "01031900").replaceInStrings("143000", "013000");
    QTest::newRow("leap day in 2000") << Json{{"endTime", "2000-02-28T23:30:00Z"}}
                                      << exampleWith(5, "29022000").replaceInStrings("143000", "013000");
    // QDate uses the Gregorian calendar for dates before its introduction too, so 4 October 1582
    // keeps its day number and only the two hours are added.
    QTest::newRow("before the Gregorian reform")
        << Json{{"endTime", "1582-10-04T12:00:00Z"}}
        << exampleWith(5, "04101582").replaceInStrings("143000", "140000");
    // The year is padded to four digits. The time is given as local because the same instant in
    // UTC still falls in the year before year 1.
    QTest::newRow("first day of year 1") << Json{{"endTime", "0001-01-01T00:00:00"}}
                                         << exampleWith(5, "01010001").replaceInStrings("143000", "000000");
    QTest::newRow("default end time (UTC text)")
        << Json{{"endTime", "2024-03-05T09:15:42.000Z"}} << exampleWith(6, "111542");
    // Control characters never split a record across lines.
    QTest::newRow("line feed in work order")
        << Json{{"workOrderNumber", "12\n45"}} << exampleWith(0, "0000012 45");
    // The control character becomes one blank and still counts towards the width: three
    // characters, then one blank of padding.
    QTest::newRow("carriage return in centre code") << Json{{"workCentreCode", "W\r1"}} << exampleWith(2, "W 1 ");
    QTest::newRow("tab in activity code") << Json{{"classificationCode", "A\tB"}} << exampleWith(9, "A B   ");
    QTest::newRow("non-ASCII centre code")
        << Json{{"workCentreCode", "\xC3\x84\xC3\xA9"}} << exampleWith(2, QString::fromUtf8("\xC3\x84\xC3\xA9  "));
    // The literal is split before the B because a hex escape takes in every hex digit that
    // follows, and B is one. The same goes for the 1 after \x7f below.
    QTest::newRow("line separator in activity code") << Json{{"classificationCode", "A\xE2\x80\xA8"
                                                                                    "B"}}
                                                     << exampleWith(9, "A B   ");
    QTest::newRow("paragraph separator in activity code") << Json{{"classificationCode", "A\xE2\x80\xA9"
                                                                                         "B"}}
                                                          << exampleWith(9, "A B   ");
    QTest::newRow("delete character in centre code") << Json{{"workCentreCode", "W\x7f"
                                                                                "1"}}
                                                     << exampleWith(2, "W 1 ");
    // The blank that replaces the line feed counts as a character, so three characters need just
    // two zeros to fill five.
    QTest::newRow("line feed in user number") << Json{{"userNumber", "4\n2"}} << exampleWith(4, "004 2");
    QTest::newRow("line feed in operation") << Json{{"operationNumber", "2\n0"}} << exampleWith(1, "02 0");
    // Characters outside ASCII take two bytes but count as one.
    const std::string e = "\xC3\xA9"; // U+00E9
    // The same character as a QString for the expected side, where it is a single UTF-16 unit; the
    // std::string holds its two UTF-8 bytes for the JSON side.
    const QString eText = QString::fromStdString(e);
    QTest::newRow("non-ASCII work order") << Json{{"workOrderNumber", "12" + e + "45"}}
                                          << exampleWith(0, "00000"
                                                            "12" + eText
                                                                + "45");
    // Two characters in three bytes: padding counted in bytes would add one zero instead of two.
    QTest::newRow("non-ASCII operation") << Json{{"operationNumber", "2" + e}} << exampleWith(1, "002" + eText);
    QTest::newRow("non-ASCII operator number")
        << Json{{"operationNumber", ""}, {"operatorNumber", e + "7"}} << exampleWith(1, "00" + eText + "7");
    QTest::newRow("non-ASCII user number") << Json{{"userNumber", "4" + e}} << exampleWith(4, "0004" + eText);
    QTest::newRow("non-ASCII activity code")
        << Json{{"classificationCode", e + "SMBLYX"}} << exampleWith(9, eText + "SMBLY");
    // The operation number counts without the blanks around it.
    QTest::newRow("operation with blanks around") << Json{{"operationNumber", " 20 "}} << example;
    QTest::newRow("blank operation: operator number with blanks around")
        << Json{{"operationNumber", "  "}, {"operatorNumber", " 7 "}} << exampleWith(1, "0007");
    // Texts far past their widths: written whole or cut as their rules say.
    const QString digits30 = "123456789012345678901234567890";
    // Work order and user number are never cut, so these lines grow past 58 characters. The centre
    // and activity codes further down are cut to 4 and 6 however long they are.
    QTest::newRow("work order of 24 characters")
        << Json{{"workOrderNumber", digits30.left(24).toStdString()}} << exampleWith(0, digits30.left(24));
    QTest::newRow("work order of 30 characters")
        << Json{{"workOrderNumber", digits30.toStdString()}} << exampleWith(0, digits30);
    QTest::newRow("user number of 30 characters")
        << Json{{"userNumber", digits30.toStdString()}} << exampleWith(4, digits30);
    QTest::newRow("centre code of 40 characters")
        << Json{{"workCentreCode", (digits30 + "ABCDEFGHIJ").toStdString()}} << exampleWith(2, "1234");
    QTest::newRow("activity code of 100 characters")
        << Json{{"classificationCode", QString(100, QLatin1Char('A')).toStdString()}} << exampleWith(9, "AAAAAA");
    // 1e21 is a 1, 21 zeros and ".0", 24 characters in all; 1e22 takes 25. Both powers of ten are
    // exact as doubles, so the digits hold no rounding noise.
    QTest::newRow("hours of 24 characters")
        << Json{{"hours", 1e21}} << exampleWith(8, "1" + QString(21, u'0') + ".0");
    QTest::newRow("hours of 25 characters")
        << Json{{"hours", 1e22}} << exampleWith(8, "1" + QString(22, u'0') + ".0");
    // A negative zero loses its sign. A small negative value such as -0.04 keeps it and gives
    // "-0.0", which hoursAsQtWritesThem() covers.
    QTest::newRow("hours -0.0 as 0.0") << Json{{"hours", -0.0}} << exampleWith(8, "00.0");
}

// Compares the whole line rather than the changed field, so a change that shifts or spoils a
// neighbouring field fails too.
void TestWorkOrderTempTimeDatFormat::fields()
{
    QFETCH(Json, changes);
    QFETCH(QStringList, expected);
    const WorkOrderTempTimeViewModel row = rowOf(changes);
    const QString line = WorkOrderTempTimeDatFormat::toDatString(row);
    QCOMPARE(line, expected.join(QString()));
    QVERIFY(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
    // The file is written straight as bytes: the same line in UTF-8, twice over.
    QCOMPARE(WorkOrderTempTimeDatFormat::toDatFile({row, row}), (line + u'\n' + line + u'\n').toUtf8());
}

// The hours text is the one QString::number(hours, 'f', 1) writes: the exact value
// rounded to tenths, an exact half away from zero, "-0.0" only for a negative value
// that rounds to zero, and very large values whole.
void TestWorkOrderTempTimeDatFormat::hoursAsQtWritesThem()
{
    // Edges of the number range: 2147483647.95 rounds up across 2^31 to 2147483648.0, 1e15 + 0.25
    // is still an exact tie at that size, 1e300 has 301 digits before the point, and 5e-324 is the
    // smallest positive double.
    QList<double> values{0.0,           -0.0,         -0.04,          0.04999999999999999,
                         2147483647.95, 2147483648.0, -2147483648.25, 1e15 + 0.25,
                         4.5e15,        1e300,        -1e300,         5e-324};
    // Around every tie (k + 0.25, k + 0.75) and every other multiple of 0.05, both signs.
    for (int i = -4000; i <= 4000; ++i) {
        // Quarters are exact in binary, so tie is a real half between two tenths, while near is
        // mostly a rounded value. nextafter() gives the closest doubles on both sides: 0.25 is
        // written 0.3, but the double just below it 0.2.
        const double near = i * 0.05, tie = i * 0.25;
        values << near << std::nextafter(near, 1e9) << std::nextafter(near, -1e9) << tie
               << std::nextafter(tie, 1e9) << std::nextafter(tie, -1e9);
    }
    // Parsed once; copyWith() then swaps in the hours directly, so the exact double reaches the
    // formatter without a trip through rowOf() and the JSON.
    const WorkOrderTempTimeViewModel base = rowOf(Json::object());
    for (const double hours : values) {
        // rightJustified() pads to four characters but doesn't cut, so longer texts are expected
        // whole. "-0.0" is already four wide and gets no zero before its sign.
        const QString expected = QString::number(hours, 'f', 1).rightJustified(4, QLatin1Char('0'));
        const QString line = WorkOrderTempTimeDatFormat::toDatString(base.copyWith({.hours = hours}));
        // Hours start at 48, the sum of the eight widths before them. The message prints 17
        // significant digits, enough to tell a double from its nearest neighbours.
        QVERIFY2(line.mid(48, expected.size()) == expected,
                 qPrintable(QStringLiteral("%1: %2").arg(hours, 0, 'g', 17).arg(line)));
        // The line is 58 long with a four-character hours text and grows by each character beyond
        // that: 123.5 makes it 59.
        QCOMPARE(line.size(), 58 - 4 + expected.size());
    }
}

// The clock may tick to the next second while the line is written, so the stamp may match the time
// read just before or just after the call.
void TestWorkOrderTempTimeDatFormat::missingEndTimeWritesNow()
{
    const QDateTime before = QDateTime::currentDateTime();
    const QString line = WorkOrderTempTimeDatFormat::toDatString(rowOf(Json{{"endTime", nullptr}}));
    const QDateTime after = QDateTime::currentDateTime();
    // Date and time together: 30 is the sum of the first five widths, 14 the eight characters of
    // the date plus the six of the time.
    const QString stamp = line.mid(30, 14);
    QVERIFY2(stamp == before.toString("ddMMyyyyHHmmss") || stamp == after.toString("ddMMyyyyHHmmss"),
             qPrintable(stamp));
    QCOMPARE(line.size(), 58);
}

namespace {
// Each case runs in a zone with a spring-forward gap and in one without.
void addZoneRows(const char *name, const QString &time, const QString &berlin, const QString &plusTwo)
{
    QTest::addRow("%s, Europe/Berlin", name) << QByteArray("Europe/Berlin") << time << berlin;
    QTest::addRow("%s, Etc/GMT-2", name) << QByteArray("Etc/GMT-2") << time << plusTwo;
}
} // namespace

void TestWorkOrderTempTimeDatFormat::clockChangeTimes_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("endTime");
    QTest::addColumn<QString>("stamp"); // fields 6 and 7

    // A local time the clock skipped stands as written, like any local time.
    addZoneRows("in the spring-forward gap", "2024-03-31T02:30:00", "31032024023000", "31032024023000");
    // 02:30 happens twice on this day in Berlin, and the text doesn't say which one is meant. Both
    // read the same on the clock, so the stamp is the same either way.
    addZoneRows("in the repeated autumn hour", "2024-10-27T02:30:00", "27102024023000", "27102024023000");
    addZoneRows("UTC just after the change", "2024-03-31T01:30:00Z", "31032024033000", "31032024033000");
    // One second before the change Berlin is still one hour ahead of UTC and shows 01:59:59, while
    // the fixed zone shows 02:59:59. In the case above, after the change, the two agree.
    addZoneRows("UTC just before the change", "2024-03-31T00:59:59Z", "31032024015959", "31032024025959");
}

void TestWorkOrderTempTimeDatFormat::clockChangeTimes()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, endTime);
    QFETCH(QString, stamp);
    // Has to come before rowOf(): an end time without a zone is read in the zone in force at that
    // moment.
    ScopedTimeZone tz(zone.constData());
    const WorkOrderTempTimeViewModel row = rowOf(Json{{"endTime", endTime.toStdString()}});
    const QString line = WorkOrderTempTimeDatFormat::toDatString(row);
    QCOMPARE(line.mid(30, 14), stamp);
    QCOMPARE(line.size(), 58);
    QCOMPARE(WorkOrderTempTimeDatFormat::toDatFile({row}), (line + u'\n').toUtf8());
}

// Each row names the index of the one field it changes and that field's expected text. The cuts
// fall just before, just after and beside the character, where counting UTF-16 units would split
// its pair or keep too little.
void TestWorkOrderTempTimeDatFormat::charactersOutsideTheBasicPlane_data()
{
    QTest::addColumn<Json>("changes");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("expected");

    // U+1F600 takes two UTF-16 units and four UTF-8 bytes; it counts as one character.
    const std::string face = "\xF0\x9F\x98\x80";
    const QString f = QString::fromStdString(face);
    QTest::newRow("work order padded") << Json{{"workOrderNumber", "1234" + face}} << 0
                                       << "00000"
                                          "1234"
                                              + f;
    // 12, the face and 45 are five characters; the last four are 2, the face, 4 and 5. Counted in
    // UTF-16 units, the last four would leave out the 2.
    QTest::newRow("operation keeps its last 4")
        << Json{{"operationNumber", "12" + face + "45"}} << 1 << "2" + f + "45";
    QTest::newRow("operation cut next to the character")
        << Json{{"operationNumber", face + "1234"}} << 1 << QString("1234");
    QTest::newRow("centre code cut after the character")
        << Json{{"workCentreCode", "W" + face + "C1X"}} << 2 << "W" + f + "C1";
    QTest::newRow("centre code cut at the character") << Json{{"workCentreCode", "WC1" + face}} << 2 << "WC1" + f;
    QTest::newRow("centre code padded") << Json{{"workCentreCode", face}} << 2 << f + "   ";
    QTest::newRow("user number padded") << Json{{"userNumber", "4" + face}} << 4 << "0004" + f;
    QTest::newRow("activity code cut after the character")
        << Json{{"classificationCode", "ABCDE" + face + "GH"}} << 9 << "ABCDE" + f;
    QTest::newRow("activity code of such characters only")
        << Json{{"classificationCode", face + face + face + face + face + face + face}} << 9
        << f + f + f + f + f + f;
}

// Checks the bytes of the file, decoded back into code points, so that positions and widths are
// counted in characters and not in bytes or UTF-16 units.
void TestWorkOrderTempTimeDatFormat::charactersOutsideTheBasicPlane()
{
    QFETCH(Json, changes);
    QFETCH(int, field);
    QFETCH(QString, expected);
    // Nominal widths of the ten fields, adding up to 58. Keep them in step with the line built in
    // fields_data().
    const int widths[] = {10, 4, 4, 7, 5, 8, 6, 4, 4, 6};
    for (const char *zone : {"Europe/Berlin", "Etc/GMT-2"}) {
        ScopedTimeZone tz(zone);
        const WorkOrderTempTimeViewModel row = rowOf(changes);
        const QByteArray file = WorkOrderTempTimeDatFormat::toDatFile({row});
        // None of the texts used here holds a question mark, so one in the file means a character
        // was replaced on the way to UTF-8.
        QVERIFY2(!file.contains('?'), file.constData());
        // Walk the line field by field in characters.
        const QList<uint> characters = QString::fromUtf8(file.chopped(1)).toUcs4();
        // A field longer than its width would lengthen the line by the excess; one that just fills
        // its width adds nothing.
        QCOMPARE(characters.size(),
                 qsizetype(58) + qMax<qsizetype>(0, QString(expected).toUcs4().size() - widths[field]));
        // Adding up nominal widths finds the start of the field because a row changes only that
        // field, and the ones before it keep their normal width.
        qsizetype at = 0;
        for (int i = 0; i < field; ++i)
            at += widths[i];
        const QList<uint> fieldCharacters = characters.mid(at, QString(expected).toUcs4().size());
        QCOMPARE(QString::fromUcs4(reinterpret_cast<const char32_t *>(fieldCharacters.constData()),
                                   fieldCharacters.size()),
                 expected);
    }
}

void TestWorkOrderTempTimeDatFormat::lineOfAnotherLengthIsRefused_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("Europe/Berlin") << QByteArray("Europe/Berlin");
    QTest::newRow("Etc/GMT-2") << QByteArray("Etc/GMT-2");
}

// An end whose local year has five digits makes the date field nine characters: the
// file is refused rather than written with every later field shifted.
void TestWorkOrderTempTimeDatFormat::lineOfAnotherLengthIsRefused()
{
    QFETCH(QByteArray, zone);
    ScopedTimeZone tz(zone.constData());
    const WorkOrderTempTimeViewModel fine = rowOf(Json::object());
    // 23:30Z on the last day of 9999 is past midnight in both zones, 00:30 in Berlin and 01:30 in
    // the other, so the local year is 10000.
    const WorkOrderTempTimeViewModel shifted = rowOf(Json{{"endTime", "9999-12-31T23:30:00Z"}});
    // toDatString() still returns the shifted line: day 01, month 01 and year 10000 make nine
    // characters. Only toDatFile() refuses it.
    QCOMPARE(WorkOrderTempTimeDatFormat::toDatString(shifted).mid(30, 9), QString("010110000"));
    // The good row in front doesn't save the file: one bad row makes the whole call throw. Long
    // work orders, user numbers and hours also change the line length, yet fields() shows that
    // those are accepted.
    QVERIFY_THROWS_EXCEPTION(std::length_error, WorkOrderTempTimeDatFormat::toDatFile({fine, shifted}));
}

void TestWorkOrderTempTimeDatFormat::fileOfManyDistinctValues_data()
{
    QTest::addColumn<QList<Json>>("changes"); // one per row of the file

    // Every value comes back after all the others: a value written once must be
    // written the same way again, whatever came in between.
    const auto rounds = [](int distinct, const std::function<Json(int)> &change) {
        QList<Json> rows;
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < distinct; ++i)
                rows.append(change(i));
        }
        return rows;
    };
    const std::string e = "\xC3\xA9"; // U+00E9
    const auto digits = [](int i) { return std::to_string(i); };
    QTest::newRow("user numbers") << rounds(300, [&](int i) {
        return i % 7 == 0 ? Json{{"userNumber", nullptr}} : Json{{"userNumber", digits(i * 37)}};
    });
    // Every third row has a blank operation, empty or a single space in turn, and falls back to
    // the operator number. The others reach five digits from i = 244, where 10004 is cut to 0004,
    // and every fifth number carries a leading blank.
    QTest::newRow("operation numbers, some blank") << rounds(300, [&](int i) {
        if (i % 3 == 0)
            return Json{{"operationNumber", i % 2 ? " " : ""}, {"operatorNumber", digits(i)}};
        return Json{{"operationNumber", (i % 5 ? "" : " ") + digits(i * 41)}};
    });
    QTest::newRow("centre codes") << rounds(300, [&](int i) {
        return Json{{"workCentreCode", (i % 5 ? "C" : e) + digits(i * 13)}};
    });
    // Mixes tabs, a two-byte character and cutting: i = 12 gives a tab, 12108 and U+00E9, seven
    // characters for a field of six.
    QTest::newRow("activity codes") << rounds(300, [&](int i) {
        return Json{{"classificationCode", (i % 4 ? "A" : "\t") + digits(i * 1009) + (i % 6 ? "" : e)}};
    });
    // Steps of 0.05 around zero hit the halves between tenths, and the extra billionths push some
    // of them just above. Rows 0 and 1 are the two zeros, which compare equal as doubles although
    // their signs differ.
    QTest::newRow("hours") << rounds(500, [](int i) {
        // Around the rounding of the one decimal, and both zeros side by side.
        const double hours = i == 0 ? -0.0 : i == 1 ? 0.0 : (i - 250) * 0.05 + (i % 3) * 1e-9;
        return Json{{"hours", hours}};
    });
    // Integer division pairs the rows: i = 2 gives 0.25 and i = 3 gives -0.25, up to 24.75 either
    // way.
    QTest::newRow("hours of both signs") << rounds(200, [](int i) {
        // An end before its start gives negative hours: each sign keeps its own text.
        return Json{{"hours", (i % 2 ? -0.25 : 0.25) * (i / 2)}};
    });
    // The step is 2 days, 14 hours, 4 minutes and 16 seconds, so day and time of day both change
    // from row to row. Built in UTC, the text ends in Z and doesn't depend on the zone of the
    // machine.
    QTest::newRow("end times over two years") << rounds(300, [](int i) {
        const QDateTime end = QDateTime(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC).addSecs(i * 223'456);
        return Json{{"endTime", end.toString(Qt::ISODate).toStdString()}};
    });
    // Every ninth number gets a two-byte character, and other multiples of ten are written three
    // times over: i = 10 gives 791907919079190, 15 digits that must stay whole.
    QTest::newRow("work orders") << rounds(300, [&](int i) {
        const std::string number = digits(i * 7919);
        return Json{{"workOrderNumber", i % 9 == 0    ? number + e
                                        : i % 10 == 0 ? number + number + number
                                                      : number}};
    });
}

// The file is the rows' lines as each is written alone.
void TestWorkOrderTempTimeDatFormat::fileOfManyDistinctValues()
{
    QFETCH(QList<Json>, changes);
    QList<WorkOrderTempTimeViewModel> rows;
    QByteArray expected;
    for (const Json &change : changes) {
        rows.append(rowOf(change));
        expected += WorkOrderTempTimeDatFormat::toDatString(rows.last()).toUtf8() + '\n';
    }
    const QByteArray file = WorkOrderTempTimeDatFormat::toDatFile(rows);
    // Going through the lines first makes the failure show the first line that differs instead of
    // two whole files. The comparison after it still catches a missing or extra line.
    if (file != expected) {
        const QList<QByteArray> lines = file.split('\n'), expectedLines = expected.split('\n');
        for (qsizetype i = 0; i < std::min(lines.size(), expectedLines.size()); ++i)
            QCOMPARE(lines[i], expectedLines[i]);
    }
    QCOMPARE(file, expected);
}

// All ends of a row go into one toDatFile() call, so what was worked out for one line could affect
// the next. The 4,096-hour cases are exact: 15 January 12:00Z to 4 July 04:00Z is 170 days and 16
// hours. Taking over the winter offset there would write 05:00 instead of 06:00. The 512-day case
// pairs 14 and 16 January 2023 with 9 and 11 June 2024, the days on either side of the last end.
void TestWorkOrderTempTimeDatFormat::clockChangeDaysInOneFile_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QStringList>("ends"); // one row each, in file order
    QTest::addColumn<QStringList>("stamps"); // fields 6 and 7 of each line

    // The days around each change, the change day left and come back to.
    QTest::newRow("Europe/Berlin, spring forward")
        << QByteArray("Europe/Berlin")
        << QStringList{"2024-03-30T23:30:00Z", "2024-03-31T00:59:59Z", "2024-03-31T01:00:00Z",
                       "2024-03-31T21:59:59Z", "2024-03-31T22:00:00Z", "2024-03-30T12:00:00Z",
                       "2024-03-31T02:30:00",  "2024-03-31T00:30:00Z"}
        << QStringList{"31032024003000", "31032024015959", "31032024030000", "31032024235959",
                       "01042024000000", "30032024130000", "31032024023000", "31032024013000"};
    // The clock goes back at 01:00Z, so the second end is one second later than the first but its
    // stamp goes from 02:59:59 to 02:00:00. The last end returns to the first 02:30, before the
    // change.
    QTest::newRow("Europe/Berlin, fall back")
        << QByteArray("Europe/Berlin")
        << QStringList{"2024-10-27T00:59:59Z", "2024-10-27T01:00:00Z", "2024-10-26T22:30:00Z",
                       "2024-10-27T22:59:59Z", "2024-10-27T23:00:00Z", "2024-10-27T00:30:00Z"}
        << QStringList{"27102024025959", "27102024020000", "27102024003000",
                       "27102024235959", "28102024000000", "27102024023000"};
    // A winter and a summer hour 4,096 hours apart, in turn: an hour remembered for
    // one is never taken for the other.
    QTest::newRow("Europe/Berlin, winter and summer hours far apart")
        << QByteArray("Europe/Berlin")
        << QStringList{"2024-01-15T12:00:00Z", "2024-07-04T04:00:00Z", "2024-01-15T12:30:00Z",
                       "2024-07-04T04:30:00Z", "2024-01-15T13:00:00Z", "2024-07-04T05:00:00Z"}
        << QStringList{"15012024130000", "04072024060000", "15012024133000",
                       "04072024063000", "15012024140000", "04072024070000"};
    // A summer hour whose neighbours' places hold the winter hours 4,096 hours before it:
    // what they hold is not taken for the summer hour's starts.
    QTest::newRow("Europe/Berlin, summer hour between winter hours' places")
        << QByteArray("Europe/Berlin")
        << QStringList{"2024-01-15T11:00:00Z", "2024-01-15T13:00:00Z", "2024-07-04T04:00:00Z"}
        << QStringList{"15012024120000", "15012024140000", "04072024060000"};
    // The same for days: a summer day whose neighbours' places hold the winter days 512
    // days before it.
    QTest::newRow("Europe/Berlin, summer day between winter days' places")
        << QByteArray("Europe/Berlin")
        << QStringList{"2023-01-14T12:00:00Z", "2023-01-16T12:00:00Z", "2024-06-10T04:00:00Z"}
        << QStringList{"14012023130000", "16012023130000", "10062024060000"};
    // The change falls in the middle of a UTC day, which spans two local days.
    QTest::newRow("Australia/Sydney, fall back")
        << QByteArray("Australia/Sydney")
        << QStringList{"2024-04-06T15:59:59Z", "2024-04-06T16:00:00Z", "2024-04-06T13:00:00Z",
                       "2024-04-06T10:00:00Z", "2024-04-06T16:30:00Z"}
        << QStringList{"07042024025959", "07042024020000", "07042024000000", "06042024210000", "07042024023000"};
    // Changes off the UTC hour: Lord Howe Island springs forward half an hour at 15:30 UTC,
    // Newfoundland (behind UTC) a whole hour at 05:30 UTC. The hour's last instant first.
    QTest::newRow("Australia/Lord_Howe, spring forward off the hour")
        << QByteArray("Australia/Lord_Howe")
        << QStringList{"2024-10-05T15:59:59Z", "2024-10-05T15:00:00Z", "2024-10-05T15:29:59Z",
                       "2024-10-05T15:30:00Z", "2024-10-05T13:00:00Z"}
        << QStringList{"06102024025959", "06102024013000", "06102024015959", "06102024023000", "05102024233000"};
    // The offset goes from 3.5 to 2.5 hours behind UTC within the UTC hour 05: 05:29:59Z is
    // 01:59:59 and 05:30:00Z is 03:00:00. One offset for the whole hour would get one side of the
    // change wrong. 02:00Z still belongs to the local day before.
    QTest::newRow("America/St_Johns, spring forward off the hour")
        << QByteArray("America/St_Johns")
        << QStringList{"2024-03-10T05:59:59Z", "2024-03-10T05:29:59Z", "2024-03-10T05:30:00Z",
                       "2024-03-10T05:00:00Z", "2024-03-10T02:00:00Z"}
        << QStringList{"10032024032959", "10032024015959", "10032024030000", "10032024013000", "09032024223000"};
}

void TestWorkOrderTempTimeDatFormat::clockChangeDaysInOneFile()
{
    QFETCH(QByteArray, zone);
    QFETCH(QStringList, ends);
    QFETCH(QStringList, stamps);
    ScopedTimeZone tz(zone.constData());
    QList<WorkOrderTempTimeViewModel> rows;
    for (const QString &end : ends)
        rows.append(rowOf(Json{{"endTime", end.toStdString()}}));
    const QList<QByteArray> lines = WorkOrderTempTimeDatFormat::toDatFile(rows).split('\n');
    // The file ends in a newline, so split() gives one empty piece after the last line.
    QCOMPARE(lines.size(), stamps.size() + 1);
    for (qsizetype i = 0; i < stamps.size(); ++i) {
        QCOMPARE(lines[i].mid(30, 14), stamps[i].toLatin1());
        // These are bytes, not characters; the two counts agree because the example record is
        // plain ASCII.
        QCOMPARE(lines[i].size(), 58);
    }
}

// Rows without an end time are all written at the moment of writing.
void TestWorkOrderTempTimeDatFormat::missingEndTimesInAFile()
{
    // The row with an end time stands between the two without, to show that it keeps its own time
    // and doesn't disturb theirs.
    const QList<WorkOrderTempTimeViewModel> rows{rowOf(Json{{"endTime", nullptr}}), rowOf(Json::object()),
                                                 rowOf(Json{{"endTime", nullptr}})};
    const QDateTime before = QDateTime::currentDateTime();
    const QList<QByteArray> lines = WorkOrderTempTimeDatFormat::toDatFile(rows).split('\n');
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(lines.size(), 4);
    const QByteArray stamp = lines[0].mid(30, 14);
    QVERIFY2(stamp == before.toString("ddMMyyyyHHmmss").toLatin1()
                 || stamp == after.toString("ddMMyyyyHHmmss").toLatin1(),
             stamp.constData());
    // Compared with the first line's stamp and not with the clock: the rows of one file must agree
    // even if a second passes while it is written.
    QCOMPARE(lines[2].mid(30, 14), stamp);
    QCOMPARE(lines[1].mid(30, 14), QByteArray("05032024143000"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(lines[i].size(), 58);
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated .moc has to be included
// here, after the class; without it the program doesn't link.
QTEST_MAIN(TestWorkOrderTempTimeDatFormat)
#include "tst_work_order_temp_time_dat_format.moc"
