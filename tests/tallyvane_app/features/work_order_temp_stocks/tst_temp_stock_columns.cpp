/*
 * Checks the cell texts and the tint of a processing-stock row. The cell test fills a view model
 * by hand and reads it through the shared columns and then the sent-time column. The tint test
 * combines the sent flag, the edited flag and the id of the row being edited. A scoped time zone
 * is set before a test and released after it, because scan times arrive in UTC and are shown in
 * local time.
 */
#include "features/work_order_temp_stocks/presentation/view_models/temp_stock_columns.h"
#include "features/work_order_temp_stocks/presentation/view_models/temp_stock_row_tint.h"
#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"
#include "support/test_fixtures.h"

#include <QtTest>

using Row = WorkOrderTempStockViewModel;

// Lets the tint be a column of the test data.
Q_DECLARE_METATYPE(ProcessingRowTint)

// What the processing-stock tables show per row: cell texts and the row's tint.
class TestTempStockColumns : public QObject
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

void TestTempStockColumns::cellTexts_data()
{
    QTest::addColumn<std::optional<QString>>("scanTime");
    QTest::addColumn<QStringList>("expected");
    // Berlin is one hour ahead of UTC on 7 March, so 13:05 is shown as 02:05 PM. The last text
    // belongs to the sent-time column, which shows a dash because the row has no such time.
    QTest::newRow("scan time in local time")
        << std::optional<QString>("2024-03-07T13:05:09Z")
        << QStringList{"Ann", "WC1", "123", "AB-12", "Return", "07-03-2024 02:05 PM", "-5", "", "-"};
    QTest::newRow("no scan time") << std::optional<QString>()
                                  << QStringList{"Ann", "WC1", "123", "AB-12", "Return", "-", "-5", "", "-"};
    // A text that is no time shows the same dash as a missing one.
    QTest::newRow("unreadable scan time")
        << std::optional<QString>("yesterday")
        << QStringList{"Ann", "WC1", "123", "AB-12", "Return", "-", "-5", "", "-"};
}

void TestTempStockColumns::cellTexts()
{
    QFETCH(std::optional<QString>, scanTime);
    QFETCH(QStringList, expected);
    Row row;
    row.person = TempStockPerson{.displayName = QStringLiteral("Ann")};
    row.workCentre = TempStockWorkCentre{.workCentreCode = QStringLiteral("WC1")};
    row.workOrderNumber = QStringLiteral("123");
    row.partNumber = QStringLiteral("AB-12");
    row.status = TempStockStatus::returnStock;
    row.scanTime = scanTime;
    row.quantity = -5;
    QStringList out;
    for (const auto &column : TempStockColumns::shared())
        out.append(column.text(row));
    // The sent-time column is not part of the shared list, so its text is added by hand.
    out.append(TempStockColumns::sentTime().text(row));
    QCOMPARE(out, expected);
}

void TestTempStockColumns::rowTint_data()
{
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("isEdited");
    QTest::addColumn<bool>("beingEdited");
    QTest::addColumn<ProcessingRowTint>("tint");
    // Editing comes before the sent flag: this row is sent and would otherwise have no tint.
    QTest::newRow("being edited") << true << false << true << ProcessingRowTint::edited;
    // The edited mark likewise wins over the tint for unsent rows.
    QTest::newRow("marked edited") << false << true << false << ProcessingRowTint::edited;
    QTest::newRow("sent") << true << false << false << ProcessingRowTint::none;
    QTest::newRow("not sent") << false << false << false << ProcessingRowTint::unsent;
}

void TestTempStockColumns::rowTint()
{
    QFETCH(bool, sent);
    QFETCH(bool, isEdited);
    QFETCH(bool, beingEdited);
    QFETCH(ProcessingRowTint, tint);
    Row row;
    row.tempStockId = QStringLiteral("s1");
    row.sent = sent;
    row.isEdited = isEdited;
    // The id equals the row's own; nullopt stands for no row being edited.
    QCOMPARE(TempStockRowTint::of(row, beingEdited ? std::optional<QString>("s1") : std::nullopt), tint);
}

QTEST_GUILESS_MAIN(TestTempStockColumns)
#include "tst_temp_stock_columns.moc"
