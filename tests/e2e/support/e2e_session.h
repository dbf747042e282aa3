#pragma once

#include "qo_widgets/base/t_toast_record.h"
#include "standin_server/standin_process.h"
#include "support/test_fixtures.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class MyApp;
class QLineEdit;
class QWidget;
class TButton;
class TLayout;
class TModal;

// The real program against its own stand-in: start-up as main runs it, one 1280x800 window,
// and the steps every end-to-end test takes with key and mouse events (sign in, open a menu
// page, take a screenshot). The steps answer false (after a warning) where a test would fail.
class E2eSession
{
public:
    E2eSession();
    ~E2eSession();
    E2eSession(const E2eSession &) = delete;
    E2eSession &operator=(const E2eSession &) = delete;

    // Starts the stand-in (with these extra arguments), runs the start-up and shows the window.
    bool start(const QStringList &standinArguments = {});
    void stop();

    StandinProcess &standin() { return m_standin; }
    // Where the client is pointed, given the stand-in's origin (a proxy in front of
    // it); set before start.
    void setClientOrigin(std::function<QUrl(const QUrl &standin)> route) { m_route = std::move(route); }
    TestPreferences &preferences() { return *m_preferences; }
    MyApp *window() const { return m_window.get(); }
    TLayout *layout() const;
    QWidget *currentPage() const;
    template<class Page>
    Page *page() const
    {
        return qobject_cast<Page *>(currentPage());
    }
    QString location() const;

    // Types the name and password into the sign-in page and waits for the landing page.
    bool signIn(const QString &userName = QStringLiteral("admin"),
                const QString &password = StandinProcess::password());
    bool signOut();
    // Clicks the sidebar entry of this route, opening the sidebar and its group as needed.
    bool openMenu(const QString &route);
    // Whether the sidebar's menu lists this route, at its top or in a group.
    bool hasMenuEntry(const QString &route) const;
    // Waits for entrances and theme changes to settle, then saves the window as
    // <build>/tests/e2e-screenshots/<name>.png. With `ready`, the grab is taken at a moment
    // it holds, so an entrance that began during the wait is not caught half-way.
    bool shot(const QString &name, const std::function<bool()> &ready = {});

    // Waits until nothing the last step started is under way in the window or on its way to
    // the service (EventLoopIdle): for a check that nothing more follows.
    bool idle(int timeoutMs = 10000);

    // Switches the theme with the top bar's toggle (desktop width).
    bool setDarkTheme(bool dark);
    // Resizes the window and waits until it has that width.
    bool resizeWidth(int width);

    // Every toast since start, oldest first.
    const QList<TToastRecord> &toasts() const { return m_toasts; }
    // Waits for a toast with this title (or, untitled, this text) after the first `after`.
    bool waitForToast(const QString &title, qsizetype after = 0, int timeoutMs = 10000);

    // Finders over the window and its dialogs (root narrows them); null when not shown.
    // A button by its text or, for icon buttons, its tooltip.
    TButton *button(const QString &textOrTooltip, QWidget *root = nullptr) const;
    // The line editor of the field whose label reads `label`.
    QLineEdit *field(const QString &label, QWidget *root = nullptr) const;
    // The topmost open dialog, when its title is `title` (any title when empty).
    TModal *dialog(const QString &title = {}) const;
    bool waitForDialog(const QString &title, int timeoutMs = 5000);
    bool waitForNoDialog(int timeoutMs = 10000);

    // Whether a click on the widget's middle would reach it (shown, in its scroll area's
    // view, not under a toast or another overlay).
    bool isUncovered(QWidget *widget) const;
    // Scrolls the widget into view and waits until it is uncovered.
    bool reach(QWidget *widget, const char *what);
    // Clicks the middle of a shown widget; false (after a warning) when it is not shown.
    bool click(QWidget *widget, const char *what);
    // The same through the window system, as a hand does: the pointer moves onto the
    // widget's middle, the button goes down there and comes up a moment later, each event
    // going to whatever lies under the pointer then.
    bool clickThrough(QWidget *widget, const char *what);
    // Opens a select, types the search text and clicks the offered item reading itemText
    // through the window.
    bool choose(QWidget *select, const QString &search, const QString &itemText);
    // The same for the select whose label reads `label` (in root, the window when null).
    bool choose(const QString &label, const QString &search, const QString &itemText, QWidget *root = nullptr);
    // Replaces the editor's text by typing, as a user who selected it all.
    bool type(QLineEdit *editor, const QString &text, const char *what);
    // A key pressed where the keyboard is, through the window system.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Presses Tab until the widget has the keyboard; false when it never gets it.
    bool tabTo(QWidget *widget, const char *what);
    // How far each scroll area holding the widget is scrolled, innermost first.
    static QList<int> scrollOffsets(const QWidget *widget);
    // The index of the table row whose card (wide or narrow) holds the widget; -1 outside one.
    static int cardIndexOf(const QWidget *widget);

private:
    std::function<QUrl(const QUrl &)> m_route;
    StandinProcess m_standin;
    std::unique_ptr<TestPreferences> m_preferences;
    std::unique_ptr<MyApp> m_window;
    QString m_shots;
    QList<TToastRecord> m_toasts;
};

// The main of an end-to-end test: under ctest it starts itself again inside a private X
// server (xvfb-run) so events go through a window system, offscreen when there is none.
int runE2eTest(int argc, char **argv, const std::function<int(int, char **)> &run);

#define TALLYVANE_E2E_MAIN(TestClass)                                                                             \
    int main(int argc, char **argv)                                                                               \
    {                                                                                                             \
        return runE2eTest(argc, argv, [](int c, char **v) {                                                       \
            TestClass test;                                                                                       \
            return QTest::qExec(&test, c, v);                                                                     \
        });                                                                                                       \
    }
