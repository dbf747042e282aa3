/*
 * Compares the cell texts of TempTimeColumns and the tint from TempTimeRowTint::of with tables of
 * expected values, on rows filled field by field. The time zone is set to Berlin around every data
 * row, because the time cells show local time while the rows hold UTC. The expected cells are
 * compared by position, so adding or moving a shared column means changing every list here.
 */
#include "features/work_order_temp_times/presentation/view_models/temp_time_columns.h"
#include "features/work_order_temp_times/presentation/view_models/temp_time_row_tint.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"
#include "support/test_fixtures.h"

#include <QtTest>

using Row = WorkOrderTempTimeViewModel;

Q_DECLARE_METATYPE(ProcessingRowTint)

namespace {
// The send time is not among the shared columns and is appended last: nine shared cells, then the
// tenth.
QStringList cells(const Row &row)
{
    QStringList out;
    for (const auto &column : TempTimeColumns::shared())
        out.append(column.text(row));
    out.append(TempTimeColumns::sentTime().text(row));
    return out;
}
} // namespace

// What the processing-time tables show per row: cell texts and the row's tint.
class TestTempTimeColumns : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_tz = std::make_unique<ScopedTimeZone>("Europe/Berlin"); }
    void cleanup() { m_tz.reset(); }

    void cellTexts_data();
    void cellTexts();
    void rowTint_data();
    void rowTint();

private:
    std::unique_ptr<ScopedTimeZone> m_tz;
};

void TestTempTimeColumns::cellTexts_data()
{
    QTest::addColumn<std::optional<QString>>("start");
    QTest::addColumn<std::optional<QString>>("sendTime");
    QTest::addColumn<double>("dailyTotal");
    QTest::addColumn<QStringList>("expected");
    // Berlin is an hour ahead of UTC on these dates: 06:00Z shows as 07:00 AM, 14:30Z as 03:30 PM.
    // Hours have two decimals, the daily total one. 8.25 is an exact tie and must go up to 8.3;
    // rounding half to even would give 8.2.
    QTest::newRow("full row, local times")
        << std::optional<QString>("2024-03-05T06:00:00Z") << std::optional<QString>("2024-03-06T08:15:00Z") << 8.25
        << QStringList{"Ann",
                       "ASM",
                       "12345",
                       "20",
                       "05-03-2024 07:00 AM",
                       "05-03-2024 03:30 PM",
                       "8.50",
                       "8.3",
                       "",
                       "06-03-2024 09:15 AM"};
    // Text that is no date costs only its own cell. A daily total of 0 shows as blank, while a
    // missing send time shows a dash.
    QTest::newRow("unreadable start shows a dash, the row stays")
        << std::optional<QString>("5 March") << std::optional<QString>() << 0.0
        << QStringList{"Ann", "ASM", "12345", "20", "-", "05-03-2024 03:30 PM", "8.50", "", "", "-"};
    // A send time of one space counts as missing, and a negative daily total is blank like 0.
    QTest::newRow("no start, blank send time")
        << std::optional<QString>() << std::optional<QString>(" ") << -1.0
        << QStringList{"Ann", "ASM", "12345", "20", "-", "05-03-2024 03:30 PM", "8.50", "", "", "-"};
}

void TestTempTimeColumns::cellTexts()
{
    QFETCH(std::optional<QString>, start);
    QFETCH(std::optional<QString>, sendTime);
    QFETCH(double, dailyTotal);
    QFETCH(QStringList, expected);
    Row row;
    row.person = TempTimePerson{.userName = QStringLiteral("Ann")};
    row.activity = TempTimeActivity{.classificationCode = QStringLiteral("ASM")};
    row.workOrderNumber = QStringLiteral("12345");
    row.operatorNumber = QStringLiteral("20");
    row.startTime = start;
    row.endTime = QStringLiteral("2024-03-05T14:30:00Z");
    row.sendTime = sendTime;
    // Set apart from the times: the cell still reads 8.50 in the rows whose start is missing or
    // unreadable.
    row.hours = 8.5;
    row.dailyTotal = dailyTotal;
    QCOMPARE(cells(row), expected);
}

void TestTempTimeColumns::rowTint_data()
{
    QTest::addColumn<double>("hours");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("hasEnd");
    QTest::addColumn<bool>("isEdited");
    QTest::addColumn<bool>("beingEdited");
    QTest::addColumn<ProcessingRowTint>("tint");
    // This row is also over 8 hours and not sent, so it fixes the order: edited wins over the
    // other two tints.
    QTest::newRow("8.5 h being edited: edited, not over-long")
        << 8.5 << false << true << false << true << ProcessingRowTint::edited;
    // The isEdited flag is enough by itself, here while another row is the one being edited.
    QTest::newRow("marked edited") << 3.0 << true << true << true << false << ProcessingRowTint::edited;
    QTest::newRow("over 8 h, marked: still over-long")
        << 8.5 << true << true << false << false << ProcessingRowTint::overLong;
    // The limit itself is not over-long; only more than 8 hours is.
    QTest::newRow("exactly 8 h, sent, with an end: none")
        << 8.0 << true << true << false << false << ProcessingRowTint::none;
    // The sent flag does not suffice: without an end time the row is tinted like one not sent.
    QTest::newRow("sent without an end: unsent")
        << 3.0 << true << false << false << false << ProcessingRowTint::unsent;
    QTest::newRow("not sent") << 3.0 << false << true << false << false << ProcessingRowTint::unsent;
}

void TestTempTimeColumns::rowTint()
{
    QFETCH(double, hours);
    QFETCH(bool, sent);
    QFETCH(bool, hasEnd);
    QFETCH(bool, isEdited);
    QFETCH(bool, beingEdited);
    QFETCH(ProcessingRowTint, tint);
    Row row;
    row.tempTimeId = QStringLiteral("t1");
    row.hours = hours;
    row.sent = sent;
    row.isEdited = isEdited;
    if (hasEnd)
        row.endTime = QStringLiteral("2024-03-05T14:30:00Z");
    // When this row is not being edited, another one, t2, is. The tint must therefore compare the
    // ids and not merely see that some edit is open.
    const std::optional<QString> editing = beingEdited ? std::optional<QString>("t1")
                                                       : std::optional<QString>("t2");
    QCOMPARE(TempTimeRowTint::of(row, editing), tint);
}

QTEST_GUILESS_MAIN(TestTempTimeColumns)
#include "tst_temp_time_columns.moc"
