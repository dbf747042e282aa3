/*
 * Checks how local edits and send marks are laid over rows fetched from the service. The overlay
 * test builds one set of changes, appends three rows in two batches as pages would arrive, and
 * compares the result for a plain list and for one that keeps sent rows alone. The last test
 * follows the storage the rows share when several batches are appended with the same sharing
 * object.
 */
#include "features/work_order_temp_stocks/data/models/work_order_temp_stock_model.h"
#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_entity.h"
#include "features/work_order_temp_stocks/presentation/controllers/temp_stock_local_changes.h"
#include "temp_stock_test_env.h"

#include <QtTest>

namespace {

using Row = WorkOrderTempStockViewModel;

// The records differ in their id alone; the other values are the defaults, among them the quantity
// 5 the test compares with.
QList<WorkOrderTempStockEntity> entities(const QStringList &ids, bool sent)
{
    QList<WorkOrderTempStockEntity> out;
    for (const QString &id : ids)
        out.append(WorkOrderTempStockEntity::fromModel(
            WorkOrderTempStockModel::fromJson(TempStockTest::stock(id, {{"sent", sent}}))));
    return out;
}

QStringList ids(const QList<Row> &rows)
{
    QStringList out;
    for (const Row &row : rows)
        out.append(row.tempStockId.toString());
    return out;
}

} // namespace

// How the rows edited and the marks set here are laid over fetched rows: an edited
// row's values only while it is highlighted, its mark always and over the queue's.
class TestTempStockLocalChanges : public QObject
{
    Q_OBJECT

private slots:
    void overlay_data();
    void overlay();
    void rowsOfAListShareWhatTheirRecordsRepeat();
};

// highlightCleared is an edit that is still kept but whose isEdited flag is false; none means no
// edit is stored.
enum class Edit { none, highlightCleared, edited };
Q_DECLARE_METATYPE(Edit)

void TestTempStockLocalChanges::overlay_data()
{
    QTest::addColumn<bool>("fetchedSent");
    QTest::addColumn<int>("queued"); // -1 not queued
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("editedSent");
    QTest::addColumn<bool>("expectedSent");
    QTest::addColumn<int>("expectedQuantity");

    QTest::newRow("no change") << true << -1 << Edit::none << false << true << 5;
    QTest::newRow("queued over unsent") << false << 1 << Edit::none << false << true << 5;
    // A queue entry can also say unsent, and it then overrides a fetched record that is sent.
    QTest::newRow("queued unsent over sent") << true << 0 << Edit::none << false << false << 5;
    QTest::newRow("edited unsent over sent") << true << -1 << Edit::edited << false << false << -3;
    QTest::newRow("edited sent over unsent") << false << -1 << Edit::edited << true << true << -3;
    // The quantity falls back to the fetched 5 while the mark of the edit stays.
    QTest::newRow("cleared highlight keeps only its mark")
        << false << -1 << Edit::highlightCleared << true << true << 5;
    // Queue and edit disagree here: the queue says sent, the edit says unsent, and the edit
    // decides.
    QTest::newRow("edited mark wins over the queue") << false << 1 << Edit::edited << false << false << -3;
    QTest::newRow("cleared highlight's mark wins over the queue")
        << true << 0 << Edit::highlightCleared << true << true << 5;
}

void TestTempStockLocalChanges::overlay()
{
    QFETCH(bool, fetchedSent);
    QFETCH(int, queued);
    QFETCH(Edit, edit);
    QFETCH(bool, editedSent);
    QFETCH(bool, expectedSent);
    QFETCH(int, expectedQuantity);

    TempStockLocalChanges changes;
    // Changes to ids the list does not hold touch no row.
    changes.sendQueue.upsert(QStringLiteral("elsewhere"), !fetchedSent);
    // -1 leaves b out of the queue, 0 enters it as unsent and 1 as sent.
    if (queued >= 0)
        changes.sendQueue.upsert(QStringLiteral("b"), queued == 1);
    if (edit != Edit::none) {
        Row edited = TempStockLocalChanges::rowsOf(entities({"b"}, editedSent)).at(0);
        // Differs from the fetched 5, so the quantity tells which source a row was filled from.
        edited.quantity = -3;
        edited.isEdited = edit == Edit::edited;
        changes.editedRows.insert(edited.tempStockId, edited);
        // A second edit with the same values under an id the list lacks; none of it may show up in
        // the rows.
        Row other = edited;
        other.tempStockId = QStringLiteral("other");
        changes.editedRows.insert(other.tempStockId, other);
    }

    // With sentOnly the overlay also removes rows that are unsent once the changes are applied.
    for (const bool sentOnly : {false, true}) {
        QList<Row> rows;
        TempStockLocalChanges::appendRows(rows, entities({"a"}, fetchedSent));
        TempStockLocalChanges::appendRows(rows, entities({"b", "c"}, fetchedSent));
        changes.overlay(rows, sentOnly);

        // Fetched unsent, a and c drop out, so b is the one row that can remain, and it does so
        // only if a local mark makes it sent.
        if (sentOnly && !fetchedSent) {
            QCOMPARE(ids(rows), expectedSent ? QStringList{"b"} : QStringList{});
            continue;
        }
        QStringList expectedIds{"a", "b", "c"};
        // Index 1 is b, the one row whose mark can differ from the fetched one.
        if (sentOnly && !expectedSent)
            expectedIds.removeAt(1);
        QCOMPARE(ids(rows), expectedIds);
        for (const Row &row : rows) {
            const bool changed = row.tempStockId == RecordId(QStringLiteral("b"));
            QCOMPARE(row.sent, changed ? expectedSent : fetchedSent);
            QCOMPARE(row.quantity, changed ? expectedQuantity : 5);
            // A cleared highlight must not come back through the overlay, although its mark is
            // used.
            QCOMPARE(row.isEdited, changed && edit == Edit::edited);
            // The display name is the record's userName and has to survive the overlay on b as
            // well.
            QCOMPARE(row.person->displayName, std::optional<QString>(QStringLiteral("ann.lee")));
        }
    }
}

// Across the pages of one list, the rows hold one copy of what their records repeat;
// each keeps its own values, a text left out told apart from an empty one.
void TestTempStockLocalChanges::rowsOfAListShareWhatTheirRecordsRepeat()
{
    const auto page = [](const QString &id, const Json &overrides) {
        return QList<WorkOrderTempStockEntity>{WorkOrderTempStockEntity::fromModel(
            WorkOrderTempStockModel::fromJson(TempStockTest::stock(id, overrides)))};
    };
    // Passed to all four calls below, so what one batch stored can be found again by the next.
    WorkOrderTempStockFields::Sharing sharing;
    QList<Row> rows;
    TempStockLocalChanges::appendRows(rows, page("a", {}), &sharing);
    TempStockLocalChanges::appendRows(rows, page("b", {}), &sharing);
    // Changes one person field and one work-centre field, so neither block equals that of a, while
    // the part number does.
    TempStockLocalChanges::appendRows(rows, page("c", {{"firstName", ""}, {"workCenterName", nullptr}}), &sharing);
    TempStockLocalChanges::appendRows(rows, page("d", {{"firstName", nullptr}, {"partNumber", "XY-9"}}), &sharing);

    // Compares addresses, not values: both rows must point to the same person.
    QCOMPARE(&*rows[1].person, &*rows[0].person);
    QCOMPARE(&*rows[1].workCentre, &*rows[0].workCentre);
    // Equal data pointers mean that the two strings use one buffer.
    QCOMPARE(rows[2].partNumber.constData(), rows[0].partNumber.constData());

    QVERIFY(&*rows[2].person != &*rows[0].person);
    // c has an empty first name and d has none. Treating the two as equal would give d the person
    // of c.
    QVERIFY(&*rows[3].person != &*rows[2].person);
    QVERIFY(&*rows[2].workCentre != &*rows[0].workCentre);
    QCOMPARE(rows[2].person->firstName, std::optional<QString>(QString()));
    QCOMPARE(rows[3].person->firstName, std::nullopt);
    QCOMPARE(rows[2].workCentre->workCenterName, std::nullopt);
    QCOMPARE(rows[3].partNumber, QString("XY-9"));
}

QTEST_GUILESS_MAIN(TestTempStockLocalChanges)
#include "tst_temp_stock_local_changes.moc"
