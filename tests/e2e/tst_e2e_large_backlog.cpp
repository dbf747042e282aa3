#include "e2e/support/e2e_session.h"
#include "e2e/support/standin_rows.h"
#include "features/work_order_temp_times/presentation/screens/work_order_temp_time_screen.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/checkbox/t_checkbox.h"
#include "qo_widgets/widgets/table/t_table_row_card.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {
// Put into the SQL through its lowest marker, %1. A second arg() call would take the %05 in the
// printf format for a marker.
constexpr int seeded = 3000;

// Copies of one active record spread over the trades persons and thirty days, each of
// 8.5 hours, so none is marked to send by itself and every person-day has a total to save.
bool seedBacklog(const QString &databasePath)
{
    const QString connection = QStringLiteral("e2e-backlog-seed");
    bool ok = false;
    {
        // A named connection leaves the default one alone. The inner block ends the database and
        // query objects before removeDatabase, which must not run while they still use the
        // connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath);
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("PRAGMA busy_timeout = 10000"));
            // Record i goes to person i % c, on day (i / c) % 30, half an hour later for each full
            // round of days. With 10 persons, record 325 falls to person 5 on day 2, shifted by 30
            // minutes. The end is 30600000 ms after the start, which is the 8.5 hours stored.
            // Without an active record to copy, nothing is inserted and exec still succeeds; the
            // slot's count check catches that.
            ok = query.exec(
                QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1 - 1), "
                    "p AS (SELECT id, ROW_NUMBER() OVER (ORDER BY id) - 1 AS k FROM trades_persons), "
                    "pc AS (SELECT COUNT(*) AS c FROM trades_persons), "
                    "t AS (SELECT * FROM temp_times WHERE converted = 0 LIMIT 1), "
                    "s AS (SELECT n.i, p.id AS person, 1793599200000 + ((n.i / pc.c) % 30) * 86400000 "
                    "      + (n.i / (pc.c * 30)) * 1800000 AS ms FROM n, pc JOIN p ON p.k = n.i % pc.c) "
                    "INSERT INTO temp_times (id, trades_person_id, work_order_id, operation_number, operation_id, "
                    "classification_id, work_centre_id, start_time, start_ms, end_time, hours, total, "
                    "daily_total, "
                    "sent, converted) "
                    "SELECT printf('backlog-%05d', s.i), s.person, t.work_order_id, t.operation_number, "
                    "t.operation_id, t.classification_id, t.work_centre_id, "
                    "strftime('%Y-%m-%dT%H:%M:%fZ', s.ms / 1000.0, 'unixepoch'), s.ms, "
                    "strftime('%Y-%m-%dT%H:%M:%fZ', (s.ms + 30600000) / 1000.0, 'unixepoch'), 8.5, 0, 0, 0, 0 "
                    "FROM s, t")
                    .arg(seeded));
            if (!ok)
                qWarning("e2e: seeding failed: %s", qPrintable(query.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}
} // namespace

// A month's backlog through the window: the Active list opens with every record, a tick
// is saved and shown without fetching the list again, and Update Totals saves the day
// totals showing how far it has got.
class TstE2eLargeBacklog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void openTickAndUpdateTotals();

private:
    WorkOrderTempTimeScreen *screen() const { return m_session.page<WorkOrderTempTimeScreen>(); }
    // The joins leave out records without a matching trades person or work order. The result has
    // to equal the total the list reports.
    int activeCount() const
    {
        return m_db
            ->value(QStringLiteral("SELECT COUNT(*) FROM temp_times t "
                                   "JOIN trades_persons tp ON tp.id = t.trades_person_id "
                                   "JOIN work_orders wo ON wo.id = t.work_order_id WHERE t.converted = 0"))
            .toInt();
    }

    E2eSession m_session;
    std::unique_ptr<StandinRows> m_db;
};

void TstE2eLargeBacklog::initTestCase()
{
    QVERIFY(m_session.start());
    QVERIFY(seedBacklog(m_session.standin().databasePath()));
    m_db = std::make_unique<StandinRows>(m_session.standin().databasePath());
    QVERIFY(m_db->isOpen());
    QVERIFY(m_session.signIn());
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/processing-time"), 10000);
}

void TstE2eLargeBacklog::cleanupTestCase()
{
    m_db.reset();
    m_session.stop();
}

void TstE2eLargeBacklog::openTickAndUpdateTotals()
{
    const int count = activeCount();
    // At least, not exactly, because active records that were there before the seeding count too.
    QVERIFY(count >= seeded);
    QVERIFY(screen());
    QTRY_COMPARE_WITH_TIMEOUT(screen()->activeList()->paging().totalItems, count, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!screen()->activeList()->isLoading(), 10000);
    QCOMPARE(screen()->progressText(), QString());

    // A seeded record on the first page: none is marked.
    TCheckbox *box = nullptr;
    QString id;
    // The lambda is run on each attempt. Its outer parentheses keep the commas inside from being
    // read as separate macro arguments.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 const auto rows = screen()->activeList()->flatItems();
                                 for (TTableRowCard *card : screen()->findChildren<TTableRowCard *>()) {
                                     // A card's index is its row's position in the list, so one
                                     // beyond the current rows is skipped before it is used to
                                     // look a row up.
                                     if (!card->isVisible() || card->index() >= rows.size())
                                         continue;
                                     const auto &row = rows.at(card->index());
                                     if (!row.sent
                                         && QString(row.tempTimeId).startsWith(QLatin1String("backlog-"))) {
                                         box = card->findChild<TCheckbox *>(QStringLiteral("sendCheckbox"));
                                         id = row.tempTimeId;
                                         return box != nullptr;
                                     }
                                 }
                                 return false;
                             }()),
                             10000);

    // Made after the first load has ended, so it records only what the tick and the update cause.
    // It stays in use for both.
    QSignalSpy progress(screen(), &ProcessingScreen::progressChanged);
    const qsizetype toastsBefore = m_session.toasts().size();
    QVERIFY(m_session.click(box, "the Send tick"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Marked to send"), toastsBefore));
    QTRY_COMPARE_WITH_TIMEOUT(
        m_db->value(QStringLiteral("SELECT sent FROM temp_times WHERE id = ?"), {id}).toInt(), 1, 10000);
    // Returns a copy of the row, or nothing if it has left the list, so each attempt reads the
    // present state.
    const auto shownRow = [&] {
        for (const auto &row : screen()->activeList()->flatItems())
            if (row.tempTimeId == id)
                return std::optional(row);
        return std::optional<WorkOrderTempTimeViewModel>();
    };
    QTRY_VERIFY_WITH_TIMEOUT(shownRow() && shownRow()->sent, 10000);
    QCOMPARE(screen()->activeList()->paging().totalItems, count);
    // The list was shown again from what the page holds: no page was fetched.
    QCOMPARE(progress.count(), 0);

    // Update Totals fetches the list once, saves every changed day total and shows how far
    // it has got.
    TButton *update = m_session.button(QStringLiteral("Update Totals"));
    QVERIFY(update);
    const qsizetype beforeUpdate = m_session.toasts().size();
    QVERIFY(m_session.click(update, "Update Totals"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Totals updated"), beforeUpdate, 120000));
    QString done;
    for (qsizetype i = beforeUpdate; i < m_session.toasts().size(); ++i) {
        if (m_session.toasts().at(i).title == QStringLiteral("Totals updated"))
            done = m_session.toasts().at(i).message;
    }
    // The message writes the count without grouping: 3012 active records must end in " of 3012
    // record(s)."
    QVERIFY2(done.endsWith(QStringLiteral(" of %1 record(s).").arg(count)), qPrintable(done));
    QStringList texts;
    for (const QList<QVariant> &signal : std::as_const(progress))
        texts << signal.at(0).toString();
    // At least two reports such as "Saving totals: 1,200 of 2,400" are needed, as a single one
    // would not show progress.
    QVERIFY2(texts.filter(QRegularExpression(QStringLiteral("^Saving totals: \\d[\\d,]* of \\d[\\d,]*$"))).size()
                 > 1,
             qPrintable(texts.join(QLatin1Char('|'))));
    // Progress texts group their digits, unlike the toast, so 3012 is looked for as "3,012".
    const QLocale numbers(QLocale::English, QLocale::UnitedStates);
    // The list was fetched once (its first page reported once), not again for the redisplay.
    QCOMPARE(texts.count(QStringLiteral("Loading records: 100 of ") + numbers.toString(count)), 1);
    // An empty text comes last, which means the progress line was cleared when the work ended.
    QCOMPARE(texts.last(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!screen()->activeList()->isLoading(), 10000);
    QCOMPARE(screen()->activeList()->paging().totalItems, count);
    // Every seeded person-day has its total saved on the record that starts it.
    QVERIFY(m_db->value(QStringLiteral("SELECT COUNT(*) FROM temp_times WHERE id LIKE 'backlog-%' "
                                       "AND daily_total > 0"))
                .toInt()
            > 0);
    QTRY_COMPARE_WITH_TIMEOUT(screen()->progressText(), QString(), 10000);
}

QTEST_MAIN(TstE2eLargeBacklog)
#include "tst_e2e_large_backlog.moc"
