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
    Json base = {{"workOrderNumber", "12345"}, {"operationNumber", "20"}, {"operatorNumber", "7"},
                 {"workCentreCode", "WC1"}, {"userNumber", "42"},
                 {"endTime", "2024-03-05T12:30:00Z"}, {"hours", 7.5}, {"classificationCode", "ASM"}};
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

private:
    std::unique_ptr<ScopedTimeZone> m_tz;
};

void TestWorkOrderTempTimeDatFormat::fields_data()
{
    QTest::addColumn<Json>("changes");
    QTest::addColumn<QStringList>("expected"); // the ten fields, run together

    const QString blanks7 = "       ", blanks4 = "    ";
    auto line = [&](QString wo, QString op, QString wc, QString user, QString date, QString time,
                    QString hours, QString code) {
        return QStringList{wo, op, wc, blanks7, user, date, time, blanks4, hours, code};
    };
    const QStringList example =
        line("0000012345", "0020", "WC1 ", "00042", "05032024", "143000", "07.5", "ASM   ");
    auto exampleWith = [&](int field, const QString &value) {
        QStringList fields = example;
        fields[field] = value;
        return fields;
    };

    QTest::newRow("the example line") << Json::object() << example;
    QTest::newRow("operation cut to its last 4") << Json{{"operationNumber", "12345"}}
                                                << exampleWith(1, "2345");
    QTest::newRow("blank operation: operator number")
        << Json{{"operationNumber", " "}, {"operatorNumber", "7"}} << exampleWith(1, "0007");
    QTest::newRow("no operation at all") << Json{{"operationNumber", ""}, {"operatorNumber", ""}}
                                        << exampleWith(1, "0000");
    QTest::newRow("centre code cut to 4") << Json{{"workCentreCode", "ABCDEF"}} << exampleWith(2, "ABCD");
    QTest::newRow("empty centre code") << Json{{"workCentreCode", ""}} << exampleWith(2, "    ");
    QTest::newRow("activity code cut to 6") << Json{{"classificationCode", "ABCDEFGH"}}
                                           << exampleWith(9, "ABCDEF");
    QTest::newRow("null user number") << Json{{"userNumber", nullptr}} << exampleWith(4, "00000");
    QTest::newRow("hours 0.0") << Json{{"hours", 0.0}} << exampleWith(8, "00.0");
    QTest::newRow("hours 12.25") << Json{{"hours", 12.25}} << exampleWith(8, "12.3");
    QTest::newRow("hours 8.04") << Json{{"hours", 8.04}} << exampleWith(8, "08.0");
    // Longer than nominal: written whole.
    QTest::newRow("long work order") << Json{{"workOrderNumber", "12345678901"}}
                                     << exampleWith(0, "12345678901");
    QTest::newRow("long user number") << Json{{"userNumber", "1234567"}} << exampleWith(4, "1234567");
    QTest::newRow("long hours") << Json{{"hours", 123.45}} << exampleWith(8, "123.5");
    QTest::newRow("UTC end on the next local day")
        << Json{{"endTime", "2024-03-05T23:30:00Z"}} << exampleWith(5, "06032024").replaceInStrings("143000", "013000");
    QTest::newRow("local end without zone") << Json{{"endTime", "2024-03-05T14:30:00"}} << example;
    QTest::newRow("default end time (UTC text)")
        << Json{{"endTime", "2024-03-05T09:15:42.000Z"}} << exampleWith(6, "111542");
    // Control characters never split a record across lines.
    QTest::newRow("line feed in work order") << Json{{"workOrderNumber", "12\n45"}}
                                             << exampleWith(0, "0000012 45");
    QTest::newRow("carriage return in centre code") << Json{{"workCentreCode", "W\r1"}}
                                                    << exampleWith(2, "W 1 ");
    QTest::newRow("tab in activity code") << Json{{"classificationCode", "A\tB"}}
                                          << exampleWith(9, "A B   ");
    QTest::newRow("non-ASCII centre code") << Json{{"workCentreCode", "\xC3\x84\xC3\xA9"}}
                                           << exampleWith(2, QString::fromUtf8("\xC3\x84\xC3\xA9  "));
    QTest::newRow("line separator in activity code")
        << Json{{"classificationCode", "A\xE2\x80\xA8" "B"}} << exampleWith(9, "A B   ");
    QTest::newRow("line feed in user number") << Json{{"userNumber", "4\n2"}} << exampleWith(4, "004 2");
    QTest::newRow("line feed in operation") << Json{{"operationNumber", "2\n0"}}
                                            << exampleWith(1, "02 0");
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

QTEST_MAIN(TestWorkOrderTempTimeDatFormat)
#include "tst_work_order_temp_time_dat_format.moc"
