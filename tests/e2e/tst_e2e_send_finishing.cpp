#include "core/utils/dat_download_location_service.h"
#include "e2e/support/e2e_session.h"
#include "e2e/support/standin_rows.h"
#include "features/processing/presentation/widgets/processing_filter_row.h"
#include "features/work_order_temp_times/presentation/screens/work_order_temp_time_screen.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/list/t_list_view.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "support/fault_proxy.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// A send whose marks are lost on the way, finished by the next press of Send through the
// window: the file is not written again and no work-order time is created twice.
class TstE2eSendFinishing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aFailedMarkIsFinishedByTheNextSend();

private:
    WorkOrderTempTimeScreen *screen() const { return m_session.page<WorkOrderTempTimeScreen>(); }
    int count(const QString &sql, const QVariantList &values = {}) const
    {
        return m_db->value(sql, values).toInt();
    }

    E2eSession m_session;
    std::unique_ptr<FaultProxy> m_proxy;
    std::unique_ptr<StandinRows> m_db;
    QTemporaryDir m_exports;
};

void TstE2eSendFinishing::initTestCase()
{
    QVERIFY(m_exports.isValid());
    m_session.setClientOrigin([this](const QUrl &standin) {
        m_proxy = std::make_unique<FaultProxy>(standin);
        return m_proxy->origin();
    });
    QVERIFY(m_session.start());
    m_db = std::make_unique<StandinRows>(m_session.standin().databasePath());
    QVERIFY(m_db->isOpen());
    QVERIFY(m_session.signIn());
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/processing-time"), 10000);
    const QString folder = m_exports.path();
    DatDownloadLocationService::setDirectoryPicker(
        [folder](QString) -> QCoro::Task<std::optional<QString>> { co_return folder; });
}

void TstE2eSendFinishing::cleanupTestCase()
{
    DatDownloadLocationService::setDirectoryPicker({});
    m_db.reset();
    m_session.stop();
}

void TstE2eSendFinishing::aFailedMarkIsFinishedByTheNextSend()
{
    // One trades person's short closed records, which the page marks to send itself.
    const QVariant person = m_db->value(
        QStringLiteral("SELECT tp.number FROM temp_times t JOIN trades_persons tp ON tp.id = t.trades_person_id "
                       "WHERE t.converted = 0 GROUP BY tp.id HAVING SUM(t.end_time IS NULL) = 0 "
                       "AND SUM(t.hours < 8) >= 2 ORDER BY tp.number LIMIT 1"));
    QVERIFY2(person.isValid(), "the demo data has no trades person with short closed records only");
    const QString number = person.toString();
    const QVariantMap name = m_db->select(QStringLiteral("SELECT u.first_name, u.last_name FROM trades_persons tp "
                                                         "JOIN users u ON u.id = tp.user_id WHERE tp.number = ?"),
                                          {number})
                                 .value(0);
    QVERIFY(screen());
    QTRY_VERIFY_WITH_TIMEOUT(!screen()->activeList()->flatItems().isEmpty(), 10000);
    auto *filters = screen()->findChild<ProcessingFilterRow *>();
    QVERIFY(filters);
    QVERIFY(m_session.choose(filters->tradesPersonField(), number,
                             number + QStringLiteral(" - ") + name.value("first_name").toString()
                                 + QLatin1Char(' ') + name.value("last_name").toString()));
    const auto marked = [this] {
        QStringList ids;
        for (const auto &row : screen()->activeList()->flatItems()) {
            if (row.sent)
                ids << row.tempTimeId;
        }
        return ids;
    };
    const QString activeOfPerson = QStringLiteral(
        "SELECT COUNT(*) FROM temp_times t JOIN trades_persons tp ON tp.id = t.trades_person_id "
        "WHERE tp.number = ? AND t.converted = 0");
    QTRY_COMPARE_WITH_TIMEOUT(screen()->activeList()->flatItems().size(), count(activeOfPerson, {number}), 10000);
    const QStringList ids = marked();
    QVERIFY(ids.size() >= 2);
    const int timesBefore = count(QStringLiteral("SELECT COUNT(*) FROM work_order_times"));

    // The marks are reset on the way, also each time the network layer sends them again.
    m_proxy->resetNext("/api/WorkOrderTempTimes/workordertemptimes/bulk-update-sent", 10);
    qsizetype toastsBefore = m_session.toasts().size();
    QVERIFY(m_session.click(screen()->findChild<TButton *>(QStringLiteral("sendButton")), "Send"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Confirm send")));
    TModal *confirm = m_session.dialog();
    QVERIFY(confirm);
    // Its buttons show once the dialog has come in.
    QTRY_VERIFY_WITH_TIMEOUT(m_session.button(QStringLiteral("Send"), confirm), 5000);
    QVERIFY(m_session.click(m_session.button(QStringLiteral("Send"), confirm), "the dialog's Send"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Update failed"), toastsBefore, 30000));
    QVERIFY(m_proxy->resetsLeft() < 10);
    m_proxy->resetNext({}, 0);
    const QString file = m_exports.filePath("upload.dat");
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray lines = written.readAll();
    written.close();
    QCOMPARE(lines.count('\n'), ids.size());
    const int timesCreated = count(QStringLiteral("SELECT COUNT(*) FROM work_order_times")) - timesBefore;
    QVERIFY(timesCreated > 0);
    for (const QString &id : ids)
        QCOMPARE(count(QStringLiteral("SELECT converted FROM temp_times WHERE id = ?"), {id}), 0);

    // The downstream took the file.
    QVERIFY(m_session.waitForNoDialog());
    QVERIFY(QFile::remove(file));
    toastsBefore = m_session.toasts().size();
    // Send, pressed again at once, finishes it: no dialog, the marks go, nothing else. The
    // page builds its buttons anew when the send ends, so the button is looked up afresh.
    const auto sendButton = [this] { return screen()->findChild<TButton *>(QStringLiteral("sendButton")); };
    QTRY_VERIFY_WITH_TIMEOUT(sendButton() && sendButton()->isEnabled(), 2000);
    QVERIFY(m_session.clickThrough(sendButton(), "Send again"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Last send finished"), toastsBefore, 30000));
    QVERIFY(!m_session.dialog(QStringLiteral("Confirm send")));
    QVERIFY(!QFile::exists(file));
    for (const QString &id : ids)
        QCOMPARE(count(QStringLiteral("SELECT converted FROM temp_times WHERE id = ?"), {id}), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM work_order_times")) - timesBefore, timesCreated);
    // The picture of the page opened anew: the rows of the list refreshed in place after
    // the finishing Send are not yet seen to settle.
    QVERIFY(m_session.openMenu(QStringLiteral("/work-order-time")));
    QVERIFY(m_session.openMenu(QStringLiteral("/processing-time")));
    QTRY_VERIFY_WITH_TIMEOUT(screen() && !screen()->activeList()->flatItems().isEmpty(), 10000);
    QVERIFY(m_session.shot(QStringLiteral("processing-times-last-send-finished")));
}

TALLYVANE_E2E_MAIN(TstE2eSendFinishing)
#include "tst_e2e_send_finishing.moc"
