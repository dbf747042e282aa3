#include "e2e/support/e2e_session.h"
#include "e2e/support/standin_rows.h"

#include "features/processing/presentation/screens/processing_screen.h"
#include "features/processing/presentation/widgets/processing_filter_row.h"
#include "features/work_order_temp_stocks/presentation/screens/work_order_temp_stock_screen.h"
#include "features/work_order_temp_times/presentation/screens/work_order_temp_time_screen.h"
#include "my_app.h"
#include "qo_widgets/widgets/checkbox/t_checkbox.h"
#include "qo_widgets/widgets/tabs/t_tabs.h"
#include "qo_widgets/widgets/tabs/tab_renderer.h"

#include <QLabel>
#include <QtTest>

// The Sent tab of the processing pages in the real program against the stand-in: a sent
// record's Send tick is taken off there, the service holds it unmarked, and the tab lists
// one record fewer; seen in both themes and at both widths.
class TstE2eSentTab : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void untickASentTime();
    void untickASentStock();

private:
    // Opens the page's Sent tab, takes the tick off its first shown record that `pick`
    // takes, and follows the record to the service and back to the tab.
    template<class Screen, class Row>
    void untick(const QString &route, const QString &table, const std::function<QString(const Row &)> &key,
                const std::function<bool(const Row &)> &pick);
    ProcessingScreen *screen() const { return m_session.page<ProcessingScreen>(); }
    // The Send tick of the first shown Sent row that `pick` takes, and that row's key.
    template<class Screen, class Row>
    TCheckbox *tickOf(const std::function<QString(const Row &)> &key, const std::function<bool(const Row &)> &pick,
                      QString *id) const;
    // The paging caption's total, as the user reads it; -1 when none shows.
    int shownTotal() const;

    E2eSession m_session;
    std::unique_ptr<StandinRows> m_db;
    QString m_tradesPerson; // the lists' trades-person filter, when one is chosen
};

void TstE2eSentTab::initTestCase()
{
    QVERIFY(m_session.start());
    m_db = std::make_unique<StandinRows>(m_session.standin().databasePath());
    QVERIFY(m_db->isOpen());
    QVERIFY(m_session.signIn());
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/processing-time"), 10000);
}

void TstE2eSentTab::cleanupTestCase()
{
    m_db.reset();
    m_session.stop();
}

template<class Screen, class Row>
TCheckbox *TstE2eSentTab::tickOf(const std::function<QString(const Row &)> &key,
                                 const std::function<bool(const Row &)> &pick, QString *id) const
{
    auto *page = m_session.page<Screen>();
    if (!page)
        return nullptr;
    // The shown ticks from the top down are the page's rows in order, the list scrolled to its top.
    QList<TCheckbox *> ticks;
    for (TCheckbox *box : page->template findChildren<TCheckbox *>(QStringLiteral("sendCheckbox")))
        if (box->isVisible())
            ticks << box;
    std::sort(ticks.begin(), ticks.end(), [page](QWidget *a, QWidget *b) {
        return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y();
    });
    const QList<Row> rows = page->sentList()->flatItems();
    // Rows below the view are not built yet.
    for (qsizetype i = 0; i < std::min(rows.size(), ticks.size()); ++i) {
        if (!pick(rows.at(i)))
            continue;
        if (id)
            *id = key(rows.at(i));
        return ticks.at(i);
    }
    return nullptr;
}

int TstE2eSentTab::shownTotal() const
{
    static const QRegularExpression caption(QStringLiteral("^Showing \\d+ - \\d+ of (\\d+) entries$"));
    for (QLabel *label : screen()->findChildren<QLabel *>()) {
        const QRegularExpressionMatch match = caption.match(label->text());
        if (label->isVisible() && match.hasMatch())
            return match.captured(1).toInt();
    }
    return -1;
}

void TstE2eSentTab::untickASentTime()
{
    // A finished record under 8 hours is always sent: its tick is kept, with a toast saying so.
    // The lists are narrowed to a trades person with a sent record that is not.
    const QVariantMap person = m_db->select(
                                       QStringLiteral("SELECT tp.number, u.first_name, u.last_name "
                                                      "FROM temp_times t JOIN trades_persons tp "
                                                      "ON tp.id = t.trades_person_id JOIN users u "
                                                      "ON u.id = tp.user_id WHERE t.converted = 1 "
                                                      "AND t.sent = 1 AND (t.end_time IS NULL OR t.hours >= 8) "
                                                      "ORDER BY tp.number LIMIT 1"))
                                   .value(0);
    QVERIFY2(!person.isEmpty(), "the demo data sent no long or open record");
    const QString number = person.value("number").toString();
    QTRY_VERIFY_WITH_TIMEOUT(screen() && screen()->filterRow(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_session.page<WorkOrderTempTimeScreen>()->activeList()->flatItems().isEmpty(),
                             10000);
    QVERIFY(m_session.reach(screen()->filterRow()->tradesPersonField(), "the trades-person filter"));
    QVERIFY(m_session.choose(screen()->filterRow()->tradesPersonField(), number,
                             number + QStringLiteral(" - ") + person.value("first_name").toString()
                                 + QLatin1Char(' ') + person.value("last_name").toString()));
    m_tradesPerson = number;
    untick<WorkOrderTempTimeScreen, WorkOrderTempTimeViewModel>(
        QStringLiteral("/processing-time"), QStringLiteral("temp_times"),
        [](const WorkOrderTempTimeViewModel &row) { return row.tempTimeId; },
        [](const WorkOrderTempTimeViewModel &row) { return !row.isAlwaysSent(); });
}

void TstE2eSentTab::untickASentStock()
{
    m_tradesPerson.clear(); // the stocks page has filters of its own, none chosen
    untick<WorkOrderTempStockScreen, WorkOrderTempStockViewModel>(
        QStringLiteral("/processing-stock"), QStringLiteral("temp_stocks"),
        [](const WorkOrderTempStockViewModel &row) { return row.tempStockId; },
        [](const WorkOrderTempStockViewModel &) { return true; });
}

template<class Screen, class Row>
void TstE2eSentTab::untick(const QString &route, const QString &table,
                           const std::function<QString(const Row &)> &key,
                           const std::function<bool(const Row &)> &pick)
{
    const QString name = QStringLiteral("untick-") + route.mid(1);
    if (m_session.location() != route)
        QVERIFY(m_session.openMenu(route));
    QTRY_VERIFY_WITH_TIMEOUT(screen(), 10000);
    // What the lists hold: every record, or the chosen trades person's.
    const QString shown = QStringLiteral(" FROM %1 t LEFT JOIN trades_persons tp ON tp.id = t.trades_person_id "
                                         "WHERE t.converted = 1 AND COALESCE(?, tp.number, '') = "
                                         "COALESCE(tp.number, '') AND t.sent = ")
                              .arg(table);
    const QVariantList person{m_tradesPerson.isEmpty() ? QVariant() : QVariant(m_tradesPerson)};
    const auto unmarked = [&] {
        QStringList ids;
        for (const QVariantMap &row :
             m_db->select(QStringLiteral("SELECT t.id") + shown + QLatin1Char('0'), person))
            ids << row.value("id").toString();
        return ids;
    };
    const QStringList unmarkedBefore = unmarked();
    const int sentBefore =
        m_db->value(QStringLiteral("SELECT COUNT(*)") + shown + QLatin1Char('1'), person).toInt();
    QVERIFY2(sentBefore > 0, "the demo data has nothing sent");

    // The Sent tab, as the tab row offers it.
    TabRenderer *sentTab = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (TTabs *tabs : screen()->findChildren<TTabs *>())
                if (tabs->isVisible() && tabs->tabWidget(2))
                    sentTab = tabs->tabWidget(2);
            return sentTab != nullptr;
        }(),
        10000);
    QVERIFY(m_session.reach(sentTab, "the Sent tab"));
    QVERIFY(m_session.clickThrough(sentTab, "the Sent tab"));
    QTRY_COMPARE(screen()->currentTab(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(shownTotal(), sentBefore, 10000);
    QString id;
    QTRY_VERIFY2_WITH_TIMEOUT((tickOf<Screen, Row>(key, pick, &id)), "no shown Sent record can be unticked",
                              10000);
    TCheckbox *tick = tickOf<Screen, Row>(key, pick, &id);
    QVERIFY(tick && tick->value().value_or(false));
    QVERIFY(m_session.shot(name + QStringLiteral("-sent-1280-light")));

    const qsizetype toasts = m_session.toasts().size();
    QVERIFY(m_session.reach(tick, "the Send tick"));
    QVERIFY(m_session.clickThrough(tick, "the Send tick"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Send cleared"), toasts));
    QStringList unticked = unmarked();
    for (const QString &before : unmarkedBefore)
        unticked.removeOne(before);
    QCOMPARE(unticked, QStringList{id});
    const QString workOrder = m_db->value(QStringLiteral("SELECT wo.number FROM %1 t JOIN work_orders wo "
                                                         "ON wo.id = t.work_order_id WHERE t.id = ?")
                                              .arg(table),
                                          {unticked.first()})
                                  .toString();
    QVERIFY(
        m_session.waitForToast(QStringLiteral("Work order %1 removed from send queue.").arg(workOrder), toasts));
    // Both tabs load again; the Sent tab lists only what is still marked.
    QTRY_COMPARE_WITH_TIMEOUT(shownTotal(), sentBefore - 1, 10000);
    QCOMPARE(screen()->currentTab(), 2);

    // Dark and narrow: the Sent tab in cards, then wide and light again.
    QVERIFY(m_session.setDarkTheme(true));
    QVERIFY(m_session.resizeWidth(420));
    QTRY_VERIFY_WITH_TIMEOUT((tickOf<Screen, Row>(
                                 key, [](const Row &) { return true; }, nullptr)),
                             10000);
    QVERIFY(m_session.shot(name + QStringLiteral("-sent-420-dark")));
    QVERIFY(m_session.resizeWidth(1280));
    QVERIFY(m_session.setDarkTheme(false));
}

TALLYVANE_E2E_MAIN(TstE2eSentTab)
#include "tst_e2e_sent_tab.moc"
