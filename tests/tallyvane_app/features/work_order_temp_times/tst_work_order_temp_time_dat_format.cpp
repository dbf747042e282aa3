#include "features/work_order_temp_times/data/models/work_order_temp_time_model.h"
#include "features/work_order_temp_times/domain/entities/work_order_temp_time_entity.h"
#include "features/work_order_temp_times/presentation/export/work_order_temp_time_dat_format.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"
#include "support/test_fixtures.h"
#include "temp_time_test_support.h"

#include <QtTest>

using namespace TempTimeTest;
Q_DECLARE_METATYPE(Json)

namespace {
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
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        base[it.key()] = it.value();
    return WorkOrderTempTimeViewModel::fromEntity(
        WorkOrderTempTimeEntity::fromModel(WorkOrderTempTimeModel::fromJson(record("t1", base))));
}
} // namespace

class TestWorkOrderTempTimeDatFormat : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_tz = std::make_unique<ScopedTimeZone>("Etc/GMT-2"); } // UTC+2, no DST
    void cleanup() { m_tz.reset(); }

    void fields_data();
    void fields();
    void missingEndTimeWritesNow();
    void clockChangeTimes_data();
    void clockChangeTimes();
    void charactersOutsideTheBasicPlane_data();
    void charactersOutsideTheBasicPlane();
    void lineOfAnotherLengthIsRefused_data();
    void lineOfAnotherLengthIsRefused();

private:
    std::unique_ptr<ScopedTimeZone> m_tz;
};

void TestWorkOrderTempTimeDatFormat::fields_data()
{
    QTest::addColumn<Json>("changes");
    QTest::addColumn<QStringList>("expected"); // the ten fields, run together

    const QString blanks7 = "       ", blanks4 = "    ";
    auto line = [&](QString wo, QString op, QString wc, QString user, QString date, QString time, QString hours,
                    QString code) {
        return QStringList{wo, op, wc, blanks7, user, date, time, blanks4, hours, code};
    };
    const QStringList example = line("0000012345", "0020", "WC1 ", "00042", "05032024", "143000", "07.5",
                                     "ASM   ");
    auto exampleWith = [&](int field, const QString &value) {
        QStringList fields = example;
        fields[field] = value;
        return fields;
    };

    QTest::newRow("the example line") << Json::object() << example;
    QTest::newRow("operation cut to its last 4") << Json{{"operationNumber", "12345"}} << exampleWith(1, "2345");
    QTest::newRow("blank operation: operator number")
        << Json{{"operationNumber", " "}, {"operatorNumber", "7"}} << exampleWith(1, "0007");
    QTest::newRow("no operation at all")
        << Json{{"operationNumber", ""}, {"operatorNumber", ""}} << exampleWith(1, "0000");
    QTest::newRow("centre code cut to 4") << Json{{"workCentreCode", "ABCDEF"}} << exampleWith(2, "ABCD");
    QTest::newRow("empty centre code") << Json{{"workCentreCode", ""}} << exampleWith(2, "    ");
    QTest::newRow("activity code cut to 6")
        << Json{{"classificationCode", "ABCDEFGH"}} << exampleWith(9, "ABCDEF");
    QTest::newRow("null user number") << Json{{"userNumber", nullptr}} << exampleWith(4, "00000");
    QTest::newRow("hours 0.0") << Json{{"hours", 0.0}} << exampleWith(8, "00.0");
    QTest::newRow("hours 12.25") << Json{{"hours", 12.25}} << exampleWith(8, "12.3");
    QTest::newRow("hours 8.04") << Json{{"hours", 8.04}} << exampleWith(8, "08.0");
    // Longer than nominal: written whole.
    QTest::newRow("long work order") << Json{{"workOrderNumber", "12345678901"}} << exampleWith(0, "12345678901");
    QTest::newRow("long user number") << Json{{"userNumber", "1234567"}} << exampleWith(4, "1234567");
    QTest::newRow("long hours") << Json{{"hours", 123.45}} << exampleWith(8, "123.5");
    QTest::newRow("UTC end on the next local day")
        << Json{{"endTime", "2024-03-05T23:30:00Z"}}
        << exampleWith(5, "06032024").replaceInStrings("143000", "013000");
    QTest::newRow("local end without zone") << Json{{"endTime", "2024-03-05T14:30:00"}} << example;
    QTest::newRow("default end time (UTC text)")
        << Json{{"endTime", "2024-03-05T09:15:42.000Z"}} << exampleWith(6, "111542");
    // Control characters never split a record across lines.
    QTest::newRow("line feed in work order")
        << Json{{"workOrderNumber", "12\n45"}} << exampleWith(0, "0000012 45");
    QTest::newRow("carriage return in centre code") << Json{{"workCentreCode", "W\r1"}} << exampleWith(2, "W 1 ");
    QTest::newRow("tab in activity code") << Json{{"classificationCode", "A\tB"}} << exampleWith(9, "A B   ");
    QTest::newRow("non-ASCII centre code")
        << Json{{"workCentreCode", "\xC3\x84\xC3\xA9"}} << exampleWith(2, QString::fromUtf8("\xC3\x84\xC3\xA9  "));
    QTest::newRow("line separator in activity code") << Json{{"classificationCode", "A\xE2\x80\xA8"
                                                                                    "B"}}
                                                     << exampleWith(9, "A B   ");
    QTest::newRow("line feed in user number") << Json{{"userNumber", "4\n2"}} << exampleWith(4, "004 2");
    QTest::newRow("line feed in operation") << Json{{"operationNumber", "2\n0"}} << exampleWith(1, "02 0");
}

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

void TestWorkOrderTempTimeDatFormat::missingEndTimeWritesNow()
{
    const QDateTime before = QDateTime::currentDateTime();
    const QString line = WorkOrderTempTimeDatFormat::toDatString(rowOf(Json{{"endTime", nullptr}}));
    const QDateTime after = QDateTime::currentDateTime();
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
    addZoneRows("in the repeated autumn hour", "2024-10-27T02:30:00", "27102024023000", "27102024023000");
    addZoneRows("UTC just after the change", "2024-03-31T01:30:00Z", "31032024033000", "31032024033000");
    addZoneRows("UTC just before the change", "2024-03-31T00:59:59Z", "31032024015959", "31032024025959");
}

void TestWorkOrderTempTimeDatFormat::clockChangeTimes()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, endTime);
    QFETCH(QString, stamp);
    ScopedTimeZone tz(zone.constData());
    const WorkOrderTempTimeViewModel row = rowOf(Json{{"endTime", endTime.toStdString()}});
    const QString line = WorkOrderTempTimeDatFormat::toDatString(row);
    QCOMPARE(line.mid(30, 14), stamp);
    QCOMPARE(line.size(), 58);
    QCOMPARE(WorkOrderTempTimeDatFormat::toDatFile({row}), (line + u'\n').toUtf8());
}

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

void TestWorkOrderTempTimeDatFormat::charactersOutsideTheBasicPlane()
{
    QFETCH(Json, changes);
    QFETCH(int, field);
    QFETCH(QString, expected);
    const int widths[] = {10, 4, 4, 7, 5, 8, 6, 4, 4, 6};
    for (const char *zone : {"Europe/Berlin", "Etc/GMT-2"}) {
        ScopedTimeZone tz(zone);
        const WorkOrderTempTimeViewModel row = rowOf(changes);
        const QByteArray file = WorkOrderTempTimeDatFormat::toDatFile({row});
        QVERIFY2(!file.contains('?'), file.constData());
        // Walk the line field by field in characters.
        const QList<uint> characters = QString::fromUtf8(file.chopped(1)).toUcs4();
        QCOMPARE(characters.size(),
                 qsizetype(58) + qMax<qsizetype>(0, QString(expected).toUcs4().size() - widths[field]));
        qsizetype at = 0;
        for (int i = 0; i < field; ++i)
            at += widths[i];
        const QList<uint> fieldCharacters = characters.mid(at, QString(expected).toUcs4().size());
        QCOMPARE(QString::fromUcs4(fieldCharacters.constData(), fieldCharacters.size()), expected);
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
    const WorkOrderTempTimeViewModel shifted = rowOf(Json{{"endTime", "9999-12-31T23:30:00Z"}});
    QCOMPARE(WorkOrderTempTimeDatFormat::toDatString(shifted).mid(30, 9), QString("010110000"));
    QVERIFY_THROWS_EXCEPTION(std::length_error, WorkOrderTempTimeDatFormat::toDatFile({fine, shifted}));
}

QTEST_MAIN(TestWorkOrderTempTimeDatFormat)
#include "tst_work_order_temp_time_dat_format.moc"
