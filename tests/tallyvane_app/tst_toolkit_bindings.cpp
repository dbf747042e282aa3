/*
 * Follows a toast from ToastSink, or from a failing ApiClient request, through the binding made by
 * bindToolkit to TToastService. An observer on the service records what arrives and for which
 * window. Observer and bindings are process-wide, so init binds them afresh and cleanup takes them
 * away again.
 */
#include "core/clients/api_client.h"
#include "core/utils/dat_download_location_service.h"
#include "core/utils/toast_sink.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
#include "toolkit_bindings.h"

#include <QWidget>
#include <QtTest>

#include <qcoro/qcorotask.h>

using Json = nlohmann::ordered_json;

// The logic's toasts reach the toolkit's toast service unchanged, on the calling screen's
// window or, once that screen is gone, on the main window.
class TestToolkitBindings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void toastReachesToastService_data();
    void toastReachesToastService();
    void toastOfGoneScreenGoesToMainWindow();

private:
    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
};

void TestToolkitBindings::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    bindToolkit();
}

void TestToolkitBindings::cleanup()
{
    // The observers capture locals of the test by reference. A failed check returns from the test
    // early, so clearing the observer here keeps it from being called with dead references.
    TToastService::setObserver({});
    ToastSink::bind({});
    DatDownloadLocationService::setDirectoryPicker({});
    m_backend.reset();
    m_prefs.reset();
}

void TestToolkitBindings::toastReachesToastService_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("hasTitle");
    QTest::addColumn<QString>("titleText");

    QTest::newRow("success, no title") << int(TToastKind::success) << false << QString();
    QTest::newRow("error, empty title") << int(TToastKind::error) << true << QString();
    QTest::newRow("warning, title") << int(TToastKind::warning) << true << QStringLiteral("Note");
}

void TestToolkitBindings::toastReachesToastService()
{
    QFETCH(int, kind);
    QFETCH(bool, hasTitle);
    QFETCH(QString, titleText);
    // Keeps "no title" apart from "empty title". The error row gives an optional that holds an
    // empty string, and it must not arrive as nullopt.
    const std::optional<QString> title = hasTitle ? std::optional<QString>(titleText) : std::nullopt;
    QWidget screen;
    QList<TToastRecord> shown;
    QList<QWidget *> windows;
    TToastService::setObserver([&](const ViewContext &ctx, const TToastRecord &record) {
        shown << record;
        windows << ctx.target();
    });

    const ViewContext context(&screen);
    const QString message = QStringLiteral("Saved");
    switch (TToastKind(kind)) {
    case TToastKind::success: ToastSink::success(context, message, title); break;
    case TToastKind::error: ToastSink::error(context, message, title); break;
    case TToastKind::warning: ToastSink::warning(context, message, title); break;
    }

    QCOMPARE(shown.size(), 1);
    QCOMPARE(int(shown[0].kind), kind);
    QCOMPARE(shown[0].message, message);
    QCOMPARE(shown[0].title, title);
    // One toast, and its context still points at the calling screen, not at a main window.
    QCOMPARE(windows, QList<QWidget *>{&screen});
}

void TestToolkitBindings::toastOfGoneScreenGoesToMainWindow()
{
    QWidget mainWindow;
    ViewContext::setMainWindow(&mainWindow);
    auto *screen = new QWidget;
    ViewContext context(screen);
    // The 400 makes the request fail, which is what raises the toast; the delay holds the answer
    // back until the screen is gone.
    ScriptedResponse slow = ScriptedResponse::json(Json{{"message", "late"}}, 400);
    slow.delayMs = 100;
    m_backend->on("GET", "/api/Late", slow);

    QWidget *shownOn = nullptr;
    TToastService::setObserver([&](const ViewContext &ctx, const TToastRecord &) { shownOn = ctx.target(); });
    ApiClientOptions options;
    options.endpoint = m_backend->origin();
    ApiClient api(m_prefs->store(), options);
    // The request is begun while the screen is alive, so the context it holds loses its target
    // midway.
    auto task = api.getRequest(QStringLiteral("/api/Late"), context);
    delete screen;
    QVERIFY(!QCoro::waitFor(std::move(task)));
    // Both globals point at locals of this test and are cleared before the comparison, because a
    // failing QCOMPARE returns at once and cleanup does not reset the main window.
    TToastService::setObserver({});
    ViewContext::setMainWindow(nullptr);
    // shownOn starts as null, so a toast that never came fails here too.
    QCOMPARE(shownOn, &mainWindow);
}

QTEST_MAIN(TestToolkitBindings)
#include "tst_toolkit_bindings.moc"
