#include "e2e/support/e2e_session.h"
#include "e2e/support/standin_rows.h"
#include "support/widgets/record_screen_kit.h"

#include "features/company/presentation/screens/company_screen.h"
#include "features/work_centre/presentation/screens/work_centre_screen.h"
#include "my_app.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/crud_table/t_crud_row_actions.h"
#include "qo_widgets/widgets/list/t_list_base.h"
#include "qo_widgets/widgets/list/t_list_controller_base.h"
#include "qo_widgets/widgets/switch/t_switch.h"
#include "qo_widgets/widgets/tabs/t_tabs.h"
#include "qo_widgets/widgets/tabs/tab_renderer.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

namespace {

// A record page whose records are kept through "Add New" and the row buttons, and what
// the user and the service see of each step.
struct RecordPage
{
    QString route;
    QString table; // the stand-in's table
    QString keyColumn; // where the typed key is stored
    QString createTitle;
    QString editTitle;
    QList<QPair<QString, QString>> typed; // field label, text; the first is the key
    QString editedLabel;
    QString editedText;
    QString editedColumn;
    QString created; // the toasts, exactly
    QString updated;
    QString archived;
    QString restored;
    QString deleted;
};

} // namespace

Q_DECLARE_METATYPE(RecordPage)

using RecordScreenKit::rowButton;
using RecordScreenKit::showsText;

// The record pages in the real program against the stand-in, driven as a hand does:
// fields typed after a click, Save pressed with Return once Tab reached it, a row button
// clicked while the last toast still shows, confirmations answered, the window narrowed
// and widened, the theme switched; each step read back from the page and the service.
class TstE2eRecordPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void keepARecordThroughItsPage_data();
    void keepARecordThroughItsPage();
    void keepATradesPersonThroughItsPage();
    void switchTheDefaultWorkCentre();
    void updateTheOwnCompany();
    void archiveRestoreAndDeleteAWorkOrderTime();
    void walkAPageByKeyboard();

private:
    // Opens the route from the menu (by its path when the menu has none) and waits for rows.
    QWidget *open(const QString &route);
    // Types into the page's search box and waits for the row with this key.
    bool search(QWidget *page, const QString &text, const QString &key);
    bool clickTab(QWidget *page, int tab);
    // Clicks the row's button and confirms the question it asks.
    bool confirmRowAction(QWidget *page, const QString &key, const QString &button);
    QVariant stored(const RecordPage &shape, const QString &column, const QString &id) const;
    // Presses Shift+Tab until the widget has the keyboard.
    bool backTabTo(QWidget *widget, const char *what);
    // The shown tab row's tab.
    static QWidget *shownTab(QWidget *page, int tab);

    E2eSession m_session;
    std::unique_ptr<StandinRows> m_db;
};

void TstE2eRecordPages::initTestCase()
{
    QVERIFY(m_session.start());
    m_db = std::make_unique<StandinRows>(m_session.standin().databasePath());
    QVERIFY(m_db->isOpen());
    // The companies list is the super-user's.
    QVERIFY(m_session.signIn(QStringLiteral("superuser")));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/processing-time"), 10000);
}

void TstE2eRecordPages::cleanupTestCase()
{
    m_db.reset();
    m_session.stop();
}

QWidget *TstE2eRecordPages::open(const QString &route)
{
    QWidget *before = m_session.currentPage();
    if (m_session.hasMenuEntry(route)) {
        if (!m_session.openMenu(route))
            return nullptr;
    } else {
        TRouter::instance()->go(route);
    }
    QWidget *page = nullptr;
    const bool listed = QTest::qWaitFor(
        [&] {
            page = m_session.currentPage();
            if (!page || page == before)
                return false;
            const auto rows = page->findChildren<TCrudRowActions *>();
            return std::any_of(rows.begin(), rows.end(), [](TCrudRowActions *row) { return row->isVisible(); });
        },
        10000);
    if (!listed) {
        qWarning("e2e: %s shows no rows", qPrintable(route));
        return nullptr;
    }
    return page;
}

bool TstE2eRecordPages::search(QWidget *page, const QString &text, const QString &key)
{
    QLineEdit *box = nullptr;
    for (QLineEdit *editor : page->findChildren<QLineEdit *>())
        if (editor->isVisible() && editor->placeholderText() == QStringLiteral("Search..."))
            box = editor;
    // A toast may lie over the box for a moment: the user waits for it to go.
    if (!m_session.reach(box, "the search box") || !m_session.type(box, text, "the search box"))
        return false;
    // The server list waits for the typing to pause.
    const bool found = QTest::qWaitFor(
        [&] {
            return rowButton(*page, key, QStringLiteral("Archive")) != nullptr
                   || rowButton(*page, key, QStringLiteral("Restore")) != nullptr;
        },
        10000);
    if (!found)
        return false;
    // The row may show before the search is answered (it was listed already), and the answer
    // builds the rows anew: a press held as it lands goes with the old button. The list waits
    // for the typing to pause longer than the idle wait looks ahead, and its controller is no
    // part of the window, so the search is waited for on the controller itself.
    TListBase *list = nullptr;
    for (QWidget *up = rowButton(*page, key, QStringLiteral("Archive")); up && !list; up = up->parentWidget())
        list = qobject_cast<TListBase *>(up);
    for (QWidget *up = rowButton(*page, key, QStringLiteral("Restore")); up && !list; up = up->parentWidget())
        list = qobject_cast<TListBase *>(up);
    const QPointer<TListControllerBase> controller = list ? list->controller() : nullptr;
    if (!controller) {
        qWarning("e2e: the row %s is in no list", qPrintable(key));
        return false;
    }
    const bool answered = QTest::qWaitFor(
        [&] { return controller && controller->paging().search == text && !controller->isFetching(); }, 10000);
    if (!answered) {
        qWarning("e2e: the search %s was never answered", qPrintable(text));
        return false;
    }
    return m_session.idle();
}

bool TstE2eRecordPages::clickTab(QWidget *page, int tab)
{
    // Each tab's table has its own tab row; the shown one answers.
    for (TTabs *tabs : page->findChildren<TTabs *>())
        if (tabs->isVisible() && tabs->tabWidget(tab))
            return m_session.reach(tabs->tabWidget(tab), "the tab")
                   && m_session.clickThrough(tabs->tabWidget(tab), "the tab");
    qWarning("e2e: no tab %d", tab);
    return false;
}

bool TstE2eRecordPages::confirmRowAction(QWidget *page, const QString &key, const QString &button)
{
    QWidget *window = m_session.window();
    TButton *action = rowButton(*page, key, button);
    if (!m_session.reach(action, qPrintable(button)) || !m_session.clickThrough(action, qPrintable(button)))
        return false;
    if (!QTest::qWaitFor([window] { return TAlertService::shownAlert(window) != nullptr; }, 5000)) {
        qWarning("e2e: %s asked nothing", qPrintable(button));
        return false;
    }
    TButton *confirm = TAlertService::shownAlert(window)->confirmButton();
    return m_session.reach(confirm, "the confirmation") && m_session.clickThrough(confirm, "the confirmation");
}

QVariant TstE2eRecordPages::stored(const RecordPage &shape, const QString &column, const QString &id) const
{
    return m_db->value(QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(column, shape.table), {id});
}

void TstE2eRecordPages::keepARecordThroughItsPage_data()
{
    QTest::addColumn<RecordPage>("shape");
    QTest::newRow("work centre") << RecordPage{
        .route = QStringLiteral("/workCentre"),
        .table = QStringLiteral("work_centres"),
        .keyColumn = QStringLiteral("code"),
        .createTitle = QStringLiteral("Add New Work Centre"),
        .editTitle = QStringLiteral("Edit Work Centre"),
        .typed = {{QStringLiteral("Code"), QStringLiteral("PNTE2E")},
                  {QStringLiteral("Name"), QStringLiteral("Paint Shop")},
                  {QStringLiteral("Description"), QStringLiteral("Spray booths")}},
        .editedLabel = QStringLiteral("Name"),
        .editedText = QStringLiteral("Paint And Dry"),
        .editedColumn = QStringLiteral("name"),
        .created = QStringLiteral("Work Centre Paint Shop created successfully"),
        .updated = QStringLiteral("Work Centre Paint Shop Updated successfully"),
        .archived = QStringLiteral("Work Centre archived."),
        .restored = QStringLiteral("Work Centre unarchived."),
        .deleted = QStringLiteral("Work Centre deleted.")};
    QTest::newRow("reader") << RecordPage{
        .route = QStringLiteral("/reader"),
        .table = QStringLiteral("readers"),
        .keyColumn = QStringLiteral("number"),
        .createTitle = QStringLiteral("Add New Reader"),
        .editTitle = QStringLiteral("Edit Reader"),
        .typed = {{QStringLiteral("Number"), QStringLiteral("9917")},
                  {QStringLiteral("Name"), QStringLiteral("Gate reader")},
                  {QStringLiteral("MAC Address"), QStringLiteral("00:1B:44:11:3A:B7")}},
        .editedLabel = QStringLiteral("Name"),
        .editedText = QStringLiteral("Yard gate reader"),
        .editedColumn = QStringLiteral("name"),
        .created = QStringLiteral("Reader 9917 created successfully"),
        .updated = QStringLiteral("Reader 9917 Updated successfully"),
        .archived = QStringLiteral("Reader archived."),
        .restored = QStringLiteral("Reader unarchived."),
        .deleted = QStringLiteral("Reader deleted.")};
    QTest::newRow("company") << RecordPage{
        .route = QStringLiteral("/companies"),
        .table = QStringLiteral("companies"),
        .keyColumn = QStringLiteral("code"),
        .createTitle = QStringLiteral("Add New Company"),
        .editTitle = QStringLiteral("Edit Company"),
        .typed = {{QStringLiteral("Code"), QStringLiteral("NRTE2E")},
                  {QStringLiteral("Name"), QStringLiteral("North Works")},
                  {QStringLiteral("Description"), QStringLiteral("Second site")}},
        .editedLabel = QStringLiteral("Name"),
        .editedText = QStringLiteral("South Works"),
        .editedColumn = QStringLiteral("name"),
        .created = QStringLiteral("Company North Works created successfully"),
        .updated = QStringLiteral("Company North Works Updated successfully"),
        .archived = QStringLiteral("Company archived."),
        .restored = QStringLiteral("Company unarchived."),
        .deleted = QStringLiteral("Company deleted.")};
}

void TstE2eRecordPages::keepARecordThroughItsPage()
{
    QFETCH(RecordPage, shape);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString key = shape.typed.first().second;
    QWidget *window = m_session.window();
    QWidget *page = open(shape.route);
    QVERIFY(page);

    // Add New, every field typed after a click on it, Save clicked.
    qsizetype toasts = m_session.toasts().size();
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Add New"), page), "Add New"));
    QVERIFY(m_session.waitForDialog(shape.createTitle));
    for (const auto &[label, text] : shape.typed)
        QVERIFY(m_session.type(m_session.field(label, m_session.dialog()), text, qPrintable(label)));
    QVERIFY(m_session.shot(name + QStringLiteral("-create")));
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Save"), m_session.dialog()), "Save"));
    QVERIFY(m_session.waitForToast(shape.created, toasts));
    QVERIFY(m_session.waitForNoDialog());
    const QString id =
        m_db->value(QStringLiteral("SELECT id FROM %1 WHERE %2 = ?").arg(shape.table, shape.keyColumn), {key})
            .toString();
    QVERIFY(!id.isEmpty());
    QTRY_VERIFY(rowButton(*page, id, QStringLiteral("Edit")));
    QVERIFY(showsText(*page, key));

    // Edit, clicked while the create toast still shows; the form holds what was saved.
    QVERIFY2(!TToastService::shownToasts(window).isEmpty(), "the create toast is gone already");
    toasts = m_session.toasts().size();
    QVERIFY(m_session.clickThrough(rowButton(*page, id, QStringLiteral("Edit")), "Edit"));
    QVERIFY(m_session.waitForDialog(shape.editTitle));
    for (const auto &[label, text] : shape.typed)
        QCOMPARE(m_session.field(label, m_session.dialog())->text(), text);
    QVERIFY(m_session.type(m_session.field(shape.editedLabel, m_session.dialog()), shape.editedText,
                           "the edited field"));
    QVERIFY(m_session.tabTo(m_session.button(QStringLiteral("Save"), m_session.dialog()), "Save"));
    m_session.press(Qt::Key_Return);
    QVERIFY(m_session.waitForToast(shape.updated, toasts));
    QVERIFY(m_session.waitForNoDialog());
    QCOMPARE(stored(shape, shape.editedColumn, id).toString(), shape.editedText);
    QTRY_VERIFY(showsText(*page, shape.editedText));

    // Narrow, the rows are cards: archive there.
    QVERIFY(m_session.resizeWidth(420));
    QTRY_VERIFY(rowButton(*page, id, QStringLiteral("Archive")));
    QVERIFY(m_session.shot(name + QStringLiteral("-420-light")));
    toasts = m_session.toasts().size();
    QVERIFY(confirmRowAction(page, id, QStringLiteral("Archive")));
    QVERIFY(m_session.waitForToast(shape.archived, toasts));
    QTRY_VERIFY(!rowButton(*page, id, QStringLiteral("Archive")));
    QCOMPARE(stored(shape, QStringLiteral("archived"), id).toInt(), 1);

    // Wide and dark again; restore it from the archive tab.
    QVERIFY(m_session.resizeWidth(1280));
    QVERIFY(m_session.setDarkTheme(true));
    QVERIFY(clickTab(page, 1));
    QVERIFY(search(page, key, id));
    QVERIFY(m_session.shot(name + QStringLiteral("-archive-1280-dark")));
    toasts = m_session.toasts().size();
    QVERIFY(confirmRowAction(page, id, QStringLiteral("Restore")));
    QVERIFY(m_session.waitForToast(shape.restored, toasts));
    QTRY_VERIFY(!rowButton(*page, id, QStringLiteral("Restore")));
    QCOMPARE(stored(shape, QStringLiteral("archived"), id).toInt(), 0);
    QVERIFY(m_session.setDarkTheme(false));

    // A new visit lists it as edited; archived once more, it is deleted for good.
    QVERIFY(open(QStringLiteral("/activity-type")));
    page = open(shape.route);
    QVERIFY(page);
    QVERIFY(search(page, key, id));
    QVERIFY(showsText(*page, shape.editedText));
    toasts = m_session.toasts().size();
    QVERIFY(confirmRowAction(page, id, QStringLiteral("Archive")));
    QVERIFY(m_session.waitForToast(shape.archived, toasts));
    QVERIFY(clickTab(page, 1));
    QVERIFY(search(page, key, id));
    toasts = m_session.toasts().size();
    QVERIFY(confirmRowAction(page, id, QStringLiteral("Delete")));
    QVERIFY(m_session.waitForToast(shape.deleted, toasts));
    QTRY_VERIFY(!rowButton(*page, id, QStringLiteral("Delete")));
    QVERIFY(!stored(shape, QStringLiteral("id"), id).isValid());
}

void TstE2eRecordPages::keepATradesPersonThroughItsPage()
{
    const QString number = QStringLiteral("7301");
    QVERIFY(!m_db->value(QStringLiteral("SELECT id FROM trades_persons WHERE number = ?"), {number}).isValid());
    const QVariantMap user = m_db->select(QStringLiteral("SELECT id, first_name, last_name FROM users "
                                                         "WHERE user_name = 'guest'"))
                                 .value(0);
    const QVariantMap centre = m_db->select(
                                       QStringLiteral("SELECT id, description FROM work_centres "
                                                      "WHERE archived = 0 AND COALESCE(description, '') <> '' "
                                                      "ORDER BY name LIMIT 1"))
                                   .value(0);
    const QVariantMap activity = m_db->select(
                                         QStringLiteral("SELECT id, description FROM classifications "
                                                        "WHERE archived = 0 AND COALESCE(description, '') <> '' "
                                                        "ORDER BY code LIMIT 1"))
                                     .value(0);
    QVERIFY(!user.isEmpty() && !centre.isEmpty() && !activity.isEmpty());
    const QString firstName = user.value("first_name").toString();
    const QString lastName = user.value("last_name").toString();
    const QString centreText = centre.value("description").toString();
    const QString activityText = activity.value("description").toString();
    QWidget *window = m_session.window();
    QWidget *page = open(QStringLiteral("/tradePersons"));
    QVERIFY(page);

    // Add New: the user, work centre and activity type searched and clicked; the names follow the user.
    qsizetype toasts = m_session.toasts().size();
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Add New"), page), "Add New"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Add New TradesPerson")));
    TModal *form = m_session.dialog();
    QVERIFY(m_session.choose(QStringLiteral("User"), lastName, firstName + QLatin1Char(' ') + lastName, form));
    QTRY_COMPARE(m_session.field(QStringLiteral("First Name"), form)->text(), firstName);
    QCOMPARE(m_session.field(QStringLiteral("Last Name"), form)->text(), lastName);
    QVERIFY(m_session.type(m_session.field(QStringLiteral("Number"), form), number, "Number"));
    QVERIFY(m_session.choose(QStringLiteral("Work Centre"), centreText, centreText, form));
    QVERIFY(m_session.choose(QStringLiteral("Classification"), activityText, activityText, form));
    // Each select holds its choice and reads as filled, not as missing.
    for (QLabel *label : form->findChildren<QLabel *>())
        QVERIFY2(!label->isVisible() || !label->text().endsWith(QStringLiteral(" is required")),
                 qPrintable(label->text()));
    QVERIFY(m_session.shot(QStringLiteral("trades-person-create")));
    QVERIFY(m_session.reach(m_session.button(QStringLiteral("Save"), form), "Save"));
    QVERIFY(m_session.clickThrough(m_session.button(QStringLiteral("Save"), form), "Save"));
    QVERIFY(m_session.waitForToast(QStringLiteral("TradesPerson created successfully"), toasts));
    QVERIFY(m_session.waitForNoDialog());
    const QVariantMap stored =
        m_db->select(QStringLiteral("SELECT id, user_id, work_centre_id, classification_id FROM trades_persons "
                                    "WHERE number = ?"),
                     {number})
            .value(0);
    const QString id = stored.value("id").toString();
    QVERIFY(!id.isEmpty());
    QCOMPARE(stored.value("user_id"), user.value("id"));
    QCOMPARE(stored.value("work_centre_id"), centre.value("id"));
    QCOMPARE(stored.value("classification_id"), activity.value("id"));
    QTRY_VERIFY(rowButton(*page, id, QStringLiteral("Edit")));
    QVERIFY(showsText(*page, centreText));

    // Edit, clicked while the create toast shows: a new number and surname, saved with Return.
    // The surname is the user's: the account is renamed too.
    QVERIFY2(!TToastService::shownToasts(window).isEmpty(), "the create toast is gone already");
    toasts = m_session.toasts().size();
    QVERIFY(m_session.clickThrough(rowButton(*page, id, QStringLiteral("Edit")), "Edit"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Edit TradesPerson")));
    form = m_session.dialog();
    // The selects find their texts once their first page has come.
    QTRY_COMPARE(m_session.field(QStringLiteral("Work Centre"), form)->text(), centreText);
    QTRY_COMPARE(m_session.field(QStringLiteral("Classification"), form)->text(), activityText);
    QVERIFY(m_session.type(m_session.field(QStringLiteral("Number"), form), QStringLiteral("7302"), "Number"));
    QVERIFY(m_session.type(m_session.field(QStringLiteral("Last Name"), form), QStringLiteral("Reyes-Ortiz"),
                           "Last Name"));
    QVERIFY(m_session.tabTo(m_session.button(QStringLiteral("Save"), form), "Save"));
    m_session.press(Qt::Key_Return);
    QVERIFY(m_session.waitForToast(QStringLiteral("TradesPerson updated successfully"), toasts));
    QVERIFY(m_session.waitForNoDialog());
    // The keyboard is back on the saved row's Edit, built anew with the row.
    QTRY_COMPARE(QApplication::focusWidget(),
                 static_cast<QWidget *>(rowButton(*page, id, QStringLiteral("Edit"))));
    QCOMPARE(m_db->value(QStringLiteral("SELECT number FROM trades_persons WHERE id = ?"), {id}).toString(),
             QStringLiteral("7302"));
    QCOMPARE(
        m_db->value(QStringLiteral("SELECT last_name FROM users WHERE id = ?"), {user.value("id")}).toString(),
        QStringLiteral("Reyes-Ortiz"));
    QTRY_VERIFY(showsText(*page, QStringLiteral("7302")));
    QVERIFY(showsText(*page, QStringLiteral("Reyes-Ortiz")));

    // Narrow, archived from its card; wide and dark, restored from the archive tab.
    QVERIFY(m_session.resizeWidth(420));
    toasts = m_session.toasts().size();
    QVERIFY(confirmRowAction(page, id, QStringLiteral("Archive")));
    QVERIFY(m_session.waitForToast(QStringLiteral("TradesPerson archived."), toasts));
    QTRY_VERIFY(!rowButton(*page, id, QStringLiteral("Archive")));
    QCOMPARE(m_db->value(QStringLiteral("SELECT archived FROM trades_persons WHERE id = ?"), {id}).toInt(), 1);
    QVERIFY(m_session.resizeWidth(1280));
    QVERIFY(m_session.setDarkTheme(true));
    QVERIFY(clickTab(page, 1));
    QVERIFY(search(page, QStringLiteral("7302"), id));
    QVERIFY(m_session.shot(QStringLiteral("trades-person-archive-1280-dark")));
    toasts = m_session.toasts().size();
    QVERIFY(confirmRowAction(page, id, QStringLiteral("Restore")));
    QVERIFY(m_session.waitForToast(QStringLiteral("TradesPerson unarchived."), toasts));
    QTRY_VERIFY(!rowButton(*page, id, QStringLiteral("Restore")));
    QCOMPARE(m_db->value(QStringLiteral("SELECT archived FROM trades_persons WHERE id = ?"), {id}).toInt(), 0);
    QVERIFY(m_session.setDarkTheme(false));
}

void TstE2eRecordPages::switchTheDefaultWorkCentre()
{
    auto *page = qobject_cast<WorkCentreScreen *>(open(QStringLiteral("/workCentre")));
    QVERIFY(page);
    // A work centre that is not the default, shown on the first page.
    std::optional<WorkCentreViewModel> row;
    for (const auto &item : page->activeList()->state().displayItems)
        if (!item.data().isDefault && !row)
            row = item.data();
    QVERIFY2(row, "every shown work centre is a default one");
    const auto toggle = [&]() -> TSwitch * {
        TButton *edit = rowButton(*page, row->id, QStringLiteral("Edit"));
        // The switch is a cell of the same row as its buttons.
        for (QWidget *up = edit ? edit->parentWidget() : nullptr; up && up != page; up = up->parentWidget())
            if (auto *found = up->findChild<TSwitch *>())
                return found;
        return nullptr;
    };
    QVERIFY(toggle());
    QVERIFY(!toggle()->isOn());
    const auto isDefault = [&] {
        return m_db->value(QStringLiteral("SELECT is_default FROM work_centres WHERE id = ?"), {row->id}).toInt();
    };

    qsizetype toasts = m_session.toasts().size();
    QVERIFY(m_session.reach(toggle(), "the default switch"));
    QVERIFY(m_session.clickThrough(toggle(), "the default switch"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Work Centre %1 is now the default.").arg(row->name), toasts));
    QCOMPARE(isDefault(), 1);
    QVERIFY(toggle()->isOn());
    QVERIFY(m_session.shot(QStringLiteral("work-centre-default-on")));

    // Switched off again, once no toast lies over it.
    toasts = m_session.toasts().size();
    QVERIFY(m_session.reach(toggle(), "the default switch"));
    QVERIFY(m_session.clickThrough(toggle(), "the default switch"));
    QVERIFY(m_session.waitForToast(QStringLiteral("Default flag removed from %1.").arg(row->name), toasts));
    QCOMPARE(isDefault(), 0);
    QVERIFY(!toggle()->isOn());
}

void TstE2eRecordPages::updateTheOwnCompany()
{
    const QVariant companyId = m_db->value(
        QStringLiteral("SELECT company_id FROM users WHERE user_name = 'superuser'"));
    const QString before =
        m_db->value(QStringLiteral("SELECT name FROM companies WHERE id = ?"), {companyId}).toString();
    QVERIFY(!before.isEmpty());
    // Led here from the profile for every role but the super-user's; the path opens for anybody.
    TRouter::instance()->go(QStringLiteral("/company"));
    CompanyScreen *page = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((page = m_session.page<CompanyScreen>()) && page->company(), 10000);
    QVERIFY(showsText(*page, before));
    QVERIFY(page->isWide());

    const qsizetype toasts = m_session.toasts().size();
    TButton *update = m_session.button(QStringLiteral("Update"), page);
    QVERIFY(m_session.reach(update, "Update"));
    QVERIFY(m_session.clickThrough(update, "Update"));
    QVERIFY(m_session.waitForDialog(QStringLiteral("Edit Company")));
    TModal *form = m_session.dialog();
    QCOMPARE(m_session.field(QStringLiteral("Name"), form)->text(), before);
    QVERIFY(m_session.type(m_session.field(QStringLiteral("Name"), form), QStringLiteral("Quarry Lane Works"),
                           "Name"));
    QVERIFY(m_session.tabTo(m_session.button(QStringLiteral("Save"), form), "Save"));
    m_session.press(Qt::Key_Return);
    QVERIFY(m_session.waitForToast(QStringLiteral("Company %1 Updated successfully").arg(before), toasts));
    QVERIFY(m_session.waitForNoDialog());
    QCOMPARE(m_db->value(QStringLiteral("SELECT name FROM companies WHERE id = ?"), {companyId}).toString(),
             QStringLiteral("Quarry Lane Works"));
    // The page asks for the company again and shows what the service now holds.
    QTRY_VERIFY_WITH_TIMEOUT(page->company() && showsText(*page, QStringLiteral("Quarry Lane Works")), 10000);
    QVERIFY(!showsText(*page, before));

    // Narrow, the cards stack; dark and wide, they stand side by side again.
    QVERIFY(m_session.resizeWidth(420));
    QTRY_VERIFY_WITH_TIMEOUT(!page->isWide() && page->company(), 10000);
    QVERIFY(m_session.shot(QStringLiteral("company-updated-420-light")));
    QVERIFY(m_session.resizeWidth(1280));
    QVERIFY(m_session.setDarkTheme(true));
    QTRY_VERIFY_WITH_TIMEOUT(page->isWide() && page->company(), 10000);
    QVERIFY(showsText(*page, QStringLiteral("Quarry Lane Works")));
    QVERIFY(m_session.shot(QStringLiteral("company-updated-1280-dark")));
    QVERIFY(m_session.setDarkTheme(false));
}

void TstE2eRecordPages::archiveRestoreAndDeleteAWorkOrderTime()
{
    QWidget *page = open(QStringLiteral("/work-order-time"));
    QVERIFY(page);
    // Times are only made from processing times: no Add New, no Edit.
    QVERIFY(!m_session.button(QStringLiteral("Add New"), page));
    QString id;
    for (TCrudRowActions *actions : page->findChildren<TCrudRowActions *>())
        if (actions->isVisible() && id.isEmpty())
            id = actions->row();
    QVERIFY(!id.isEmpty());
    QVERIFY(!rowButton(*page, id, QStringLiteral("Edit")));
    const QString workOrder = m_db->value(QStringLiteral(
                                              "SELECT wo.number FROM work_order_times t JOIN work_orders wo "
                                              "ON wo.id = t.work_order_id WHERE t.id = ?"),
                                          {id})
                                  .toString();
    QVERIFY(!workOrder.isEmpty());
    const auto archived = [&] {
        return m_db->value(QStringLiteral("SELECT archived FROM work_order_times WHERE id = ?"), {id});
    };

    qsizetype toasts = m_session.toasts().size();
    QVERIFY(confirmRowAction(page, id, QStringLiteral("Archive")));
    QVERIFY(m_session.waitForToast(QStringLiteral("Archived"), toasts));
    QTRY_VERIFY(!rowButton(*page, id, QStringLiteral("Archive")));
    QCOMPARE(archived().toInt(), 1);

    QVERIFY(clickTab(page, 1));
    QVERIFY(search(page, workOrder, id));
    QVERIFY(m_session.shot(QStringLiteral("work-order-times-archive")));
    toasts = m_session.toasts().size();
    QVERIFY(confirmRowAction(page, id, QStringLiteral("Restore")));
    QVERIFY(m_session.waitForToast(QStringLiteral("Unarchived"), toasts));
    QTRY_VERIFY(!rowButton(*page, id, QStringLiteral("Restore")));
    QCOMPARE(archived().toInt(), 0);

    // Deleting is offered on the archive tab only.
    QVERIFY(clickTab(page, 0));
    QVERIFY(search(page, workOrder, id));
    toasts = m_session.toasts().size();
    QVERIFY(confirmRowAction(page, id, QStringLiteral("Archive")));
    QVERIFY(m_session.waitForToast(QStringLiteral("Archived"), toasts));
    QVERIFY(clickTab(page, 1));
    QVERIFY(search(page, workOrder, id));
    toasts = m_session.toasts().size();
    QVERIFY(confirmRowAction(page, id, QStringLiteral("Delete")));
    QVERIFY(m_session.waitForToast(QStringLiteral("Deleted"), toasts));
    QTRY_VERIFY(!rowButton(*page, id, QStringLiteral("Delete")));
    QVERIFY(!archived().isValid());
}

bool TstE2eRecordPages::backTabTo(QWidget *widget, const char *what)
{
    for (int step = 0; step < 40 && widget; ++step) {
        if (QApplication::focusWidget() == widget)
            return true;
        m_session.press(Qt::Key_Tab, Qt::ShiftModifier);
    }
    if (widget && QApplication::focusWidget() == widget)
        return true;
    qWarning("e2e: Shift+Tab never reached %s", what);
    return false;
}

QWidget *TstE2eRecordPages::shownTab(QWidget *page, int tab)
{
    for (TTabs *tabs : page->findChildren<TTabs *>())
        if (tabs->isVisible() && tabs->tabWidget(tab))
            return tabs->tabWidget(tab);
    return nullptr;
}

// The work-centre page without the pointer: dialogs opened with Return on a focused
// button start on their first field, and closing them leaves the keyboard where it was;
// the tabs keep it as they switch.
void TstE2eRecordPages::walkAPageByKeyboard()
{
    QWidget *page = open(QStringLiteral("/workCentre"));
    QVERIFY(page);
    const auto focus = [] { return QApplication::focusWidget(); };
    const auto typeHere = [this](const QString &text) {
        for (const QChar c : text)
            QTest::keyClick(m_session.window()->windowHandle(), c.toLatin1());
    };
    const auto searchBox = [&page]() -> QLineEdit * {
        for (QLineEdit *editor : page->findChildren<QLineEdit *>())
            if (editor->isVisible() && editor->placeholderText() == QStringLiteral("Search..."))
                return editor;
        return nullptr;
    };

    // "Add New" in both themes, wide and narrow: reached from the search box, opened with
    // Return, typed into at once, left with Cancel by keyboard.
    for (const bool dark : {false, true}) {
        // The theme toggle is the desktop top bar's.
        QVERIFY(m_session.resizeWidth(1280));
        QVERIFY(m_session.setDarkTheme(dark));
        for (const int width : {1280, 420}) {
            QVERIFY(m_session.resizeWidth(width));
            QTRY_VERIFY(searchBox() && m_session.button(QStringLiteral("Add New"), page));
            QVERIFY(m_session.reach(searchBox(), "the search box"));
            QVERIFY(m_session.clickThrough(searchBox(), "the search box"));
            TButton *addNew = m_session.button(QStringLiteral("Add New"), page);
            QVERIFY(backTabTo(addNew, "Add New"));
            m_session.press(Qt::Key_Return);
            QVERIFY(m_session.waitForDialog(QStringLiteral("Add New Work Centre")));
            TModal *form = m_session.dialog();
            // The form's first field.
            QLineEdit *first = m_session.field(QStringLiteral("Name"), form);
            QVERIFY(first);
            QTRY_COMPARE(focus(), first);
            typeHere(QStringLiteral("KB1"));
            QCOMPARE(first->text(), QStringLiteral("KB1"));
            QVERIFY(m_session.shot(QStringLiteral("keyboard-form-%1-%2")
                                       .arg(width)
                                       .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))));
            QVERIFY(m_session.tabTo(m_session.button(QStringLiteral("Cancel"), form), "Cancel"));
            m_session.press(Qt::Key_Return);
            QVERIFY(m_session.waitForNoDialog());
            QTRY_COMPARE(focus(), addNew);
            // And on from there: the next control of the page.
            m_session.press(Qt::Key_Tab);
            QVERIFY(focus() && focus() != addNew && page->isAncestorOf(focus()));
        }
    }
    QVERIFY(m_session.resizeWidth(1280));
    QVERIFY(m_session.setDarkTheme(false));
    QVERIFY(m_db->value(QStringLiteral("SELECT COUNT(*) FROM work_centres WHERE name = 'KB1'")).toInt() == 0);

    // A row's Edit: the form closes on Escape, and the keyboard goes back to the row's Edit.
    TCrudRowActions *row = nullptr;
    for (TCrudRowActions *actions : page->findChildren<TCrudRowActions *>())
        if (actions->isVisible() && (!row || actions->mapTo(page, QPoint()).y() < row->mapTo(page, QPoint()).y()))
            row = actions;
    QVERIFY(row);
    const QString key = row->row();
    QTRY_VERIFY(searchBox());
    QVERIFY(m_session.clickThrough(searchBox(), "the search box"));
    TButton *edit = rowButton(*page, key, QStringLiteral("Edit"));
    QVERIFY(m_session.tabTo(edit, "the row's Edit"));
    m_session.press(Qt::Key_Return);
    QVERIFY(m_session.waitForDialog(QStringLiteral("Edit Work Centre")));
    TModal *form = m_session.dialog();
    QTRY_VERIFY(qobject_cast<QLineEdit *>(focus()) && form->isAncestorOf(focus()));
    m_session.press(Qt::Key_Escape);
    QVERIFY(m_session.waitForNoDialog());
    QTRY_COMPARE(focus(), static_cast<QWidget *>(rowButton(*page, key, QStringLiteral("Edit"))));

    // The row's Archive asks first with Cancel ready; Escape leaves the row as it was.
    TButton *archive = rowButton(*page, key, QStringLiteral("Archive"));
    QVERIFY(m_session.tabTo(archive, "the row's Archive"));
    m_session.press(Qt::Key_Return);
    QTRY_VERIFY(TAlertService::shownAlert(m_session.window()));
    QTRY_COMPARE(focus(), static_cast<QWidget *>(TAlertService::shownAlert(m_session.window())->cancelButton()));
    m_session.press(Qt::Key_Escape);
    QVERIFY(m_session.waitForNoDialog());
    QTRY_COMPARE(focus(), static_cast<QWidget *>(archive));
    QCOMPARE(m_db->value(QStringLiteral("SELECT archived FROM work_centres WHERE id = ?"), {key}).toInt(), 0);

    // The tabs, just before the search box: Archive by Return, back to Active by Shift+Tab
    // and Return.
    QVERIFY(m_session.clickThrough(searchBox(), "the search box"));
    QVERIFY(backTabTo(shownTab(page, 1), "the Archive tab"));
    m_session.press(Qt::Key_Return);
    QTRY_VERIFY(shownTab(page, 1) && static_cast<TabRenderer *>(shownTab(page, 1))->isSelected());
    QTRY_COMPARE(focus(), shownTab(page, 1));
    m_session.press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(focus(), shownTab(page, 0));
    m_session.press(Qt::Key_Return);
    QTRY_VERIFY(shownTab(page, 0) && static_cast<TabRenderer *>(shownTab(page, 0))->isSelected());
    QTRY_COMPARE(focus(), shownTab(page, 0));
}

TALLYVANE_E2E_MAIN(TstE2eRecordPages)
#include "tst_e2e_record_pages.moc"
