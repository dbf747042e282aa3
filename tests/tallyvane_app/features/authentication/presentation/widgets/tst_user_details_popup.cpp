/*
 * Drives the user details popup on a real main window against a scripted back end: what it shows
 * for one user, how a chosen download folder is stored, and how it closes after a folder dialog
 * has taken the activation. The application is set up once, then each test gets its own
 * preferences, back end and window, taken down in reverse. The tests script the user reply, show
 * the popup and look for its body among the window's children. The folder picker is shared static
 * state, so a test sets it before browsing and cleanup clears it.
 */
#include "tallyvane_app/features/authentication/auth_test_kit.h"

#include "core/utils/dat_download_location_service.h"
#include "features/authentication/presentation/widgets/user_details_body.h"
#include "features/authentication/presentation/widgets/user_details_popup.h"
#include "features/route/app_router.h"
#include "injection_container.h"
#include "preference_store_key_value_adapter.h"
#include "qo_widgets/helpers/appearance/appearance_preferences.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
#include "support/toast_recorder.h"
#include "toolkit_bindings.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QtTest>

#include <qcoro/qcorotask.h>

using namespace AuthTestKit;

namespace {
// The null phoneNumber is what detailsAndEmptyFolders expects to see as "N/A".
const Json user{{"id", "u-1"},       {"firstName", "Ada"},    {"lastName", "Byron"},
                {"userName", "ada"}, {"email", "ada@x.io"},   {"phoneNumber", nullptr},
                {"role", "Admin"},   {"licenseeId", nullptr}, {"tenantId", nullptr}};
} // namespace

class TestUserDetailsPopup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void detailsAndEmptyFolders();
    void browsingStoresTheFolderTrimmed();
    void popupComesBackWholeAfterTheFolderDialog_data();
    void popupComesBackWholeAfterTheFolderDialog();
    void unreachableServerOpensNoPopup();

private:
    UserDetailsBody *openPopup();

    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
    std::unique_ptr<QMainWindow> m_window;
};

void TestUserDetailsPopup::initTestCase()
{
    // waitFor spins an event loop until the coroutine has finished, so no test starts on a half
    // set up application.
    QCoro::waitFor(initializeApp(std::make_shared<PreferenceStoreKeyValueAdapter>()));
}

void TestUserDetailsPopup::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    // The back end must exist before anything is registered against it, and both come before the
    // window that will show the popup.
    registerAgainst(*m_backend);
    m_window = std::make_unique<QMainWindow>();
    m_window->resize(1280, 800);
    ViewContext::setMainWindow(m_window.get());
    m_window->show();
}

void TestUserDetailsPopup::cleanup()
{
    // The picker is static and outlives a test. Left in place it would answer the next test too,
    // and the one in browsingStoresTheFolderTrimmed holds a reference to a local list that is gone
    // by then.
    DatDownloadLocationService::setDirectoryPicker({});
    // Cleared while the window still exists, so ViewContext is not left pointing at a destroyed
    // one. The window then goes before the back end its popup may still be using.
    ViewContext::setMainWindow(nullptr);
    m_window.reset();
    m_backend.reset();
    m_prefs.reset();
}

UserDetailsBody *TestUserDetailsPopup::openPopup()
{
    m_backend->on("GET", "/api/User", ScriptedResponse::json(user));
    // The task is not awaited here. The popup is found by polling the window's children for up to
    // 3000 ms, and a null return tells the caller it never came, which is why callers check the
    // result first.
    showUserDetails(m_window.get());
    UserDetailsBody *body = nullptr;
    if (!QTest::qWaitFor([&] { return (body = m_window->findChild<UserDetailsBody *>()) != nullptr; }, 3000))
        return nullptr;
    return body;
}

void TestUserDetailsPopup::detailsAndEmptyFolders()
{
    UserDetailsBody *body = openPopup();
    QVERIFY(body);
    QCOMPARE(body->findChild<QLabel *>("First Name")->text(), QString("Ada"));
    QCOMPARE(body->findChild<QLabel *>("Phone")->text(), QString("N/A"));
    auto *times = body->findChild<TTextField *>("Times upload.dat folder");
    QVERIFY(times);
    // The preferences are new for this test, so no folder is stored and the field shows its hint
    // instead of a path.
    QCOMPARE(times->config().hintText, std::optional<QString>("Not set — choose a folder"));
    QCOMPARE(body->state().companyRoute, QString("/company"));
    QCOMPARE(TModalService::openRoutes(m_window.get()).size(), 1);
}

void TestUserDetailsPopup::browsingStoresTheFolderTrimmed()
{
    ToastRecorder toasts;
    QStringList titles;
    DatDownloadLocationService::setDirectoryPicker(
        [&titles](QString title) -> QCoro::Task<std::optional<QString>> {
            titles << title;
            // The spaces around the path are the input of this test: "  /tmp/exports  " must come
            // back as "/tmp/exports" both in the state and in the saved setting.
            co_return QStringLiteral("  /tmp/exports  ");
        });
    UserDetailsBody *body = openPopup();
    QVERIFY(body);
    QCoro::waitFor(body->browse(DatDownloadType::stock, QStringLiteral("Stock upload_stock.dat folder")));
    QCOMPARE(titles, QStringList{"Select Stock upload_stock.dat folder"});
    QCOMPARE(body->state().stockFolder, QString("/tmp/exports"));
    // Read back through the service, which shows that the path was stored and not just put in the
    // popup's state.
    QCOMPARE(QCoro::waitFor(DatDownloadLocationService::getSavedPath(DatDownloadType::stock)),
             QString("/tmp/exports"));
    // Browsing for the stock folder must leave the times folder as it was, here empty.
    QCOMPARE(body->state().timesFolder, QString());
    QVERIFY(toasts.lines().contains("success|-|Download folder saved."));
}

void TestUserDetailsPopup::popupComesBackWholeAfterTheFolderDialog_data()
{
    QTest::addColumn<bool>("systemDialog");
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("system dialog, Escape") << true << true;
    QTest::newRow("system dialog, press outside") << true << false;
    // As the system's dialog where the system hands the activation back at once.
    QTest::newRow("picker answering at once, Escape") << false << true;
    QTest::newRow("picker answering at once, press outside") << false << false;
}

void TestUserDetailsPopup::popupComesBackWholeAfterTheFolderDialog()
{
    QFETCH(bool, systemDialog);
    QFETCH(bool, byEscape);
    ToastRecorder toasts;
    // The program's own folder picker, the system's dialog: a window of its own, modal,
    // in a nested event loop that runs inside the press on Browse.
    if (systemDialog) {
        // No picker is set by hand in this branch, so the press on Browse brings up a dialog that
        // the timer below has to answer.
        bindToolkit();
    } else {
        DatDownloadLocationService::setDirectoryPicker(
            [](QString) -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("/tmp/picked"); });
    }
    // The timer has to run before the press: the dialog's nested event loop keeps mouseClick from
    // returning, so only something driven by that loop can close the dialog. Ticks that find no
    // file dialog do nothing.
    QTimer chooser;
    chooser.setInterval(50);
    connect(&chooser, &QTimer::timeout, this, [] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            dialog->setDirectory(QDir::tempPath());
            // accept is protected in QFileDialog but public in QDialog, so the cast makes the call
            // possible. It is virtual, so the file dialog's own version still runs.
            static_cast<QDialog *>(dialog)->accept();
        }
    });
    chooser.start();
    m_window->activateWindow();
    // The window must be active before the dialog opens, or the later check that the activation
    // came back would have nothing to compare with.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    UserDetailsBody *body = openPopup();
    QVERIFY(body);
    auto *browse = body->findChild<TButton *>(QStringLiteral("browse Times upload.dat folder"));
    QVERIFY(browse);
    // findChild also finds hidden widgets, and a press sent before the button is shown could land
    // on something else.
    QTRY_VERIFY(browse->isVisible());
    // Sent to the window and not to the button, so Qt picks the widget under the point as it would
    // for a real press. The button's centre is therefore mapped to window coordinates.
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {},
                      browse->mapTo(m_window.get(), browse->rect().center()));
    QTRY_VERIFY(toasts.lines().contains("success|-|Download folder saved."));
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(TModalService::openRoutes(m_window.get()).size(), 1);
    TModal *modal = TModalService::openRoutes(m_window.get()).first()->modal();
    // The dimmed page is still there, over the whole window.
    QVERIFY(modal->isVisible());
    QCOMPARE(modal->geometry(), m_window->rect());
    // The keyboard is back in the popup.
    QTRY_VERIFY(m_window->isActiveWindow());
    // isAncestorOf is false for the widget itself, so focus on the modal needs its own comparison.
    QTRY_VERIFY(modal->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == modal);
    if (byEscape) {
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Escape);
    } else {
        // Five pixels in from the left and bottom edges, so (5, 795) at the height of 800 set in
        // init. The check that follows makes sure the box does not reach there, or the press would
        // not count as outside.
        const QPoint outside(5, m_window->height() - 5);
        QVERIFY(!modal->box()->geometry().contains(outside));
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, outside);
    }
    QTRY_VERIFY(TModalService::openRoutes(m_window.get()).isEmpty());
}

void TestUserDetailsPopup::unreachableServerOpensNoPopup()
{
    ToastRecorder toasts;
    m_backend->on("GET", "/api/User", ScriptedResponse::json({{"messages", {"Down"}}}, 500));
    // Awaited to the end, unlike in openPopup, so the missing body below means that none was made
    // and not that it is still to come. The toast carries a fixed text, not the "Down" from the
    // 500 reply.
    QCoro::waitFor(showUserDetails(m_window.get()));
    QVERIFY(!m_window->findChild<UserDetailsBody *>());
    QVERIFY(toasts.lines().contains("error|Error|Failed to load user details"));
}

QTEST_MAIN(TestUserDetailsPopup)
#include "tst_user_details_popup.moc"
