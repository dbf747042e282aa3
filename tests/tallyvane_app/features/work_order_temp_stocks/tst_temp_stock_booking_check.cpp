/*
 * Checks the reasons given for processing stocks that cannot be booked. A data row holds service
 * records and the lines expected for them; the test takes the records through the model, the
 * entity and the view model, asks TempStockBookingCheck for the problems and compares them as
 * text. One fixture serves the whole run and fixes the time zone, on which the scan time in the
 * expected lines depends.
 */
#include "features/work_order_temp_stocks/data/models/work_order_temp_stock_model.h"
#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"
#include "features/work_order_temp_stocks/presentation/controllers/temp_stock_booking_check.h"
#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"
#include "support/booking_check_fixture.h"
#include "temp_stock_test_env.h"

#include <QtTest>

using namespace TempStockTest;
// Lets JSON records be stored in the columns of the test data.
Q_DECLARE_METATYPE(Json)

namespace {
WorkOrderTempStockViewModel row(const QString &id, const Json &overrides)
{
    // The overrides may be a whole record, as in the test below; its values then replace the
    // defaults.
    return WorkOrderTempStockViewModel::fromEntity(
        WorkOrderTempStockEntity::fromModel(WorkOrderTempStockModel::fromJson(stock(id, overrides))));
}
} // namespace

// Which marked processing stocks the send refuses (local time UTC).
class TestTempStockBookingCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_fixture = std::make_unique<BookingCheckFixture>("UTC"); }
    void cleanupTestCase() { m_fixture.reset(); }

    void refusesWhatCannotBeBooked_data();
    void refusesWhatCannotBeBooked();

private:
    std::unique_ptr<BookingCheckFixture> m_fixture;
};

void TestTempStockBookingCheck::refusesWhatCannotBeBooked_data()
{
    QTest::addColumn<QList<Json>>("records");
    QTest::addColumn<QStringList>("problems");

    // The default scan time 03:05:09Z, written day first and without its seconds.
    const QString ann = "Work order 123, ann.lee (42), part AB-12, scanned 07-03-2024 03:05 AM | ";
    const QString nobody =
        "A record without a work order, ann.lee (42), part AB-12, scanned 07-03-2024 03:05 AM | ";
    // Takes the quantity as text so the expected digits are spelled out: 5e9 has to appear as
    // 5000000000, not in exponent form.
    const auto tooLarge = [](const char *quantity) {
        return QStringLiteral("a quantity of %1, more than a line can carry (it takes -2147483648 to 2147483647)")
            .arg(QLatin1String(quantity));
    };
    // The two large values lie one inside the ends of the range.
    QTest::newRow("sound records, negative and large quantities among them")
        << QList<Json>{stock("a"), stock("b", {{"quantity", -5}}), stock("c", {{"quantity", 2147483646.0}}),
                       stock("d", {{"quantity", -2147483647.0}})}
        << QStringList{};
    // Both ends are themselves accepted.
    QTest::newRow("the ends of the range")
        << QList<Json>{stock("a", {{"quantity", 2147483647.0}}), stock("b", {{"quantity", -2147483648.0}})}
        << QStringList{};
    QTest::newRow("no work-order number")
        << QList<Json>{stock("a", {{"workOrderNumber", ""}})} << QStringList{nobody + "no work-order number"};
    // A number made of spaces is refused in the same words as an empty one.
    QTest::newRow("a blank work-order number")
        << QList<Json>{stock("a", {{"workOrderNumber", " "}})} << QStringList{nobody + "no work-order number"};
    // The smallest quantity that is refused, one above the last accepted value.
    QTest::newRow("one past the range")
        << QList<Json>{stock("a", {{"quantity", 2147483648.0}})} << QStringList{ann + tooLarge("2147483648")};
    QTest::newRow("a quantity past the range")
        << QList<Json>{stock("a", {{"quantity", 5e9}})} << QStringList{ann + tooLarge("5000000000")};
    QTest::newRow("a quantity below the range")
        << QList<Json>{stock("a", {{"quantity", -5e9}})} << QStringList{ann + tooLarge("-5000000000")};
    // A record with two faults gives two lines, the work-order number first, and the sound record
    // before it gives none.
    QTest::newRow("both faults of one record, after a sound one")
        << QList<Json>{stock("a"), stock("b", {{"workOrderNumber", ""}, {"quantity", 1e12}})}
        << QStringList{nobody + "no work-order number", nobody + tooLarge("1000000000000")};
}

void TestTempStockBookingCheck::refusesWhatCannotBeBooked()
{
    QFETCH(QList<Json>, records);
    QFETCH(QStringList, problems);
    QList<WorkOrderTempStockViewModel> rows;
    for (const Json &record : records)
        rows.append(row(QString::fromStdString(record["tempStockId"].get<std::string>()), record));
    // Comparing whole lists also checks the order of the lines and that there is none too many.
    QCOMPARE(BookingCheckFixture::lines(TempStockBookingCheck::problems(rows)), problems);
}

QTEST_GUILESS_MAIN(TestTempStockBookingCheck)
#include "tst_temp_stock_booking_check.moc"
