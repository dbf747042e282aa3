/*
 * Checks the bool the ProcessingFilterState setters return and the conversion of its values into
 * time filters and stock scan filters. Each test runs in a fixed time zone, so the expected UTC
 * texts hold on any machine.
 */
#include "core/pagination/search_request.h"
#include "features/processing/presentation/view_models/processing_filter_state.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_filters.h"
#include "support/test_fixtures.h"

#include <QtTest>

// The filter row's values: changes are reported once, days become local bounds, and
// the request carries them in UTC.
class TestProcessingFilterState : public QObject
{
    Q_OBJECT
private slots:
    // Berlin is one hour ahead of UTC in March and two in July, so the two dates used below cover
    // both offsets.
    void init() { m_tz = std::make_unique<ScopedTimeZone>("Europe/Berlin"); }
    void cleanup() { m_tz.reset(); }

    void startsEmpty();
    void sameValueIsNoChange();
    void daysBecomeLocalBoundsSentInUtc();

private:
    std::unique_ptr<ScopedTimeZone> m_tz;
};

void TestProcessingFilterState::startsEmpty()
{
    const auto filters = ProcessingFilterState().toTimeFilters<WorkOrderTempTimeFilters>();
    QVERIFY(filters == WorkOrderTempTimeFilters{});
}

void TestProcessingFilterState::sameValueIsNoChange()
{
    ProcessingFilterState state;
    QVERIFY(state.setWorkCentreCode(QStringLiteral("WC1")));
    QVERIFY(!state.setWorkCentreCode(QStringLiteral("WC1")));
    // Clearing a set value is a change; clearing it again is not.
    QVERIFY(state.setWorkCentreCode(std::nullopt));
    QVERIFY(!state.setWorkCentreCode(QString())); // a cleared select is no filter either
    QVERIFY(state.setEndDate(QDate(2024, 3, 5)));
    QVERIFY(!state.setEndDate(QDate(2024, 3, 5)));
    QVERIFY(!state.setStartDate(std::nullopt));
}

void TestProcessingFilterState::daysBecomeLocalBoundsSentInUtc()
{
    ProcessingFilterState state;
    state.setEndDate(QDate(2024, 3, 5));
    state.setTradesPersonNumber(QStringLiteral("T7"));
    WorkOrderTempTimeSearchRequest request;
    const auto filters = state.toTimeFilters<WorkOrderTempTimeFilters>();
    request.startTimeFrom = filters.startTimeFrom;
    request.startTimeTo = filters.startTimeTo;
    request.tradesPersonNumber = filters.tradesPersonNumber;
    const auto json = request.toJson();
    // A bound that was never set is left out of the JSON altogether.
    QVERIFY(!json.contains("startTimeFrom"));
    // The end day counts in full: 23:59:59.999 on 5 March, less one hour, is 22:59:59.999 in UTC.
    QCOMPARE(json.at("startTimeTo").get<std::string>(), std::string("2024-03-05T22:59:59.999Z"));
    QCOMPARE(json.at("tradesPersonNumber").get<std::string>(), std::string("T7"));

    state.setStartDate(QDate(2024, 7, 1));
    const auto scan = state.toScanFilters<WorkOrderTempStockSearchRequest>();
    // The start day begins at local midnight: 1 July 00:00, less two hours, falls on 30 June at
    // 22:00.
    QCOMPARE(scan.scanTimeFrom->toUTC(), QDateTime(QDate(2024, 6, 30), QTime(22, 0), Qt::UTC));
}

QTEST_GUILESS_MAIN(TestProcessingFilterState)
#include "tst_processing_filter_state.moc"
