#include "e2e_session.h"

#include "core/clients/api_client.h"
#include "features/authentication/presentation/screens/login_page.h"
#include "injection_container.h"
#include "my_app.h"
#include "qo_widgets/base/t_motion.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/helpers/router/t_router_view.h"
#include "qo_widgets/layouts/t_layout.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_items.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar_main_row.h"
#include "qo_widgets/layouts/widgets/sidebar/t_sidebar_item_widget.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/list/t_list_card.h"
#include "qo_widgets/widgets/list/t_list_view.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/modal/t_modal_route.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/table/t_table_mobile_card.h"
#include "qo_widgets/widgets/table/t_table_row_card.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"
#include "startup.h"
#include "support/event_loop_idle.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QWindow>
#include <QtTest>

#include <qcoro/qcorotask.h>

#include <cstdio>

namespace {

// Polls the condition while events are processed and returns as soon as it holds. Widgets can be
// deleted between two polls, so a condition should look up anew whatever may be rebuilt. The
// warning names the step that got stuck, which the bare false would not tell.
bool waitFor(const std::function<bool()> &condition, const char *what, int timeoutMs = 5000)
{
    if (QTest::qWaitFor(condition, timeoutMs))
        return true;
    qWarning("e2e: timed out waiting for %s", what);
    return false;
}

} // namespace

E2eSession::E2eSession() = default;

E2eSession::~E2eSession()
{
    // Covers a test that returns early without calling stop() itself.
    stop();
}

// Each step depends on the one before: the server's address is needed for start-up, and start-up
// has to be complete before a MyApp can be made. The first failure returns false and leaves the
// later steps undone.
bool E2eSession::start(const QStringList &standinArguments)
{
    if (!m_standin.start(standinArguments))
        return false;
    // Made before start-up, whose steps already read and write preferences.
    m_preferences = std::make_unique<TestPreferences>();
    // Animations end on their next tick and a button takes every press: the steps wait on
    // what the window shows, not on time.
    TMotion::setInstant(true);
    // Emptied and observed before start-up, so a toast raised during it is recorded as well.
    // waitForToast() searches this list by index.
    m_toasts.clear();
    TToastService::setObserver([this](const ViewContext &, const TToastRecord &toast) { m_toasts.append(toast); });
    m_shots = QCoreApplication::applicationDirPath() + QStringLiteral("/e2e-screenshots");
    QDir().mkpath(m_shots);
    const QUrl server = m_route ? m_route(m_standin.origin()) : m_standin.origin();
    // The same shape as QApplication::arguments(): the program name first, then the options.
    auto startup = runStartup({QStringLiteral("tallyvane"), QStringLiteral("--server"), server.toString()});
    // Processes events until the start-up task ends, so its asynchronous steps can complete.
    const StartupOutcome outcome = QCoro::waitFor(std::move(startup));
    if (outcome.exitCode != 0) {
        qWarning("e2e: start-up ended with %d", outcome.exitCode);
        return false;
    }
    m_window = std::make_unique<MyApp>();
    m_window->resize(1280, 800);
    m_window->show();
    // Waits until the window is on screen; before that there is nothing to activate.
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return false;
    // Without a window manager nothing activates the window: focus, and so every key a user
    // types without first clicking a field, would go nowhere.
    m_window->activateWindow();
    return QTest::qWaitForWindowActive(m_window.get());
}

void E2eSession::stop()
{
    if (m_window)
        TToastService::setObserver({});
    // The window and its pages go while the server still runs, so no page outlives the server it
    // talks to.
    m_window.reset();
    m_standin.stop();
    // The switch is global to the process: left on, it would also change tests that run after this
    // one.
    TMotion::setInstant(false);
}

bool E2eSession::idle(int timeoutMs)
{
    if (!m_window)
        return false;
    // The client is a singleton of the service locator, so this is the same instance that the
    // features use.
    if (EventLoopIdle::wait({m_window.get(), sl().get<ApiClient>().get()}, timeoutMs))
        return true;
    qWarning("e2e: the window never came to rest");
    return false;
}

// Null without a window, and also when the router shows a page outside the shell, such as the
// sign-in page. signIn() and signOut() rely on that difference.
TLayout *E2eSession::layout() const
{
    return m_window ? qobject_cast<TLayout *>(m_window->routerView()->shellFrame()) : nullptr;
}

QWidget *E2eSession::currentPage() const
{
    return m_window ? m_window->routerView()->currentPage() : nullptr;
}

// Asked of the router rather than the window; openMenu() compares it with the route to learn
// whether a click has navigated.
QString E2eSession::location() const
{
    return TRouter::instance()->state().uri;
}

// Fills in the sign-in page by mouse and keyboard, ending each field with Return, and succeeds
// once the landing page is up. A session that is already signed in fails here after the wait, as
// no sign-in page appears.
bool E2eSession::signIn(const QString &userName, const QString &password)
{
    if (!waitFor([this] { return page<LoginPage>() != nullptr; }, "the sign-in page"))
        return false;
    auto *login = page<LoginPage>();
    QTest::mouseClick(login->usernameField(), Qt::LeftButton);
    // Selected whole, a name already in the field is replaced instead of added to.
    login->usernameField()->selectAll();
    QTest::keyClicks(login->usernameField(), userName);
    QTest::keyClick(login->usernameField(), Qt::Key_Return);
    // No click is needed first: QTest delivers these keys straight to the widget it is given.
    login->passwordField()->selectAll();
    QTest::keyClicks(login->passwordField(), password);
    QTest::keyClick(login->passwordField(), Qt::Key_Return);
    // Both halves are needed: the shell has to be there and the sign-in page gone, since one alone
    // may hold midway through the change. The limit is 10 s rather than the usual 5.
    return waitFor([this] { return layout() != nullptr && page<LoginPage>() == nullptr; }, "the landing page",
                   10000);
}

bool E2eSession::signOut()
{
    // The sign-out button belongs to the shell, so without one there is nothing to press.
    if (!layout())
        return false;
    QTest::mouseClick(layout()->logoutButton(), Qt::LeftButton);
    return waitFor([this] { return page<LoginPage>() != nullptr; }, "the sign-in page after signing out");
}

// Finds the entry with exactly this route among the top rows and their direct children, opens what
// hides it, clicks it and waits until the router is there. Deeper levels are not searched.
bool E2eSession::openMenu(const QString &route)
{
    TLayout *shell = layout();
    if (!shell || !shell->sidebar()) {
        qWarning("e2e: no sidebar to open %s from", qPrintable(route));
        return false;
    }
    // A minified sidebar is opened first and stays open afterwards, which later screenshots will
    // show.
    if (shell->sidebar()->isMinified()) {
        QTest::mouseClick(shell->minifyToggle(), Qt::LeftButton);
        if (!waitFor([this] { return !layout()->sidebar()->isMinified(); }, "the sidebar to open"))
            return false;
    }
    // Shared by top rows and children: brings the row within reach, then clicks until the location
    // matches.
    const auto click = [&](TSidebarItemWidget *row) {
        if (!reach(row->mainRow(), qPrintable(QStringLiteral("the menu entry ") + route)))
            return false;
        // A click can land while the rows still slide in; a second one then navigates.
        for (int attempt = 0; attempt < 3; ++attempt) {
            QTest::mouseClick(row->mainRow(), Qt::LeftButton);
            // Uses the bare QTest wait, because a click that missed is expected now and then and
            // deserves no warning.
            if (QTest::qWaitFor([&] { return location() == route; }, 3000))
                return true;
        }
        // After three tries of 3 s each, one more wait of 5 s, this time with the warning that
        // names the route.
        return waitFor([&] { return location() == route; }, qPrintable(route));
    };
    // The layout is asked again rather than taken from shell, since events have run since it was
    // read.
    for (TSidebarItemWidget *row : layout()->sidebar()->itemsList()->rows()) {
        if (row->item().route && *row->item().route == route)
            return click(row);
        for (TSidebarItemWidget *child : row->childRows()) {
            if (!child->item().route || *child->item().route != route)
                continue;
            // Pressing a group that is already open would close it, so only a closed one is
            // pressed.
            if (!row->isExpanded()) {
                if (!reach(row->mainRow(), "the menu group"))
                    return false;
                QTest::mouseClick(row->mainRow(), Qt::LeftButton);
            }
            // Passes at once for a group that was open before; otherwise the child is clicked only
            // after the group reports itself open.
            if (!waitFor([row] { return row->isExpanded(); }, "the group to open"))
                return false;
            return click(child);
        }
    }
    qWarning("e2e: no menu entry for %s", qPrintable(route));
    return false;
}

// Tells whether a press at the widget's centre would land on it. Null, hidden, or inside another
// top-level window all count as not reachable.
bool E2eSession::isUncovered(QWidget *widget) const
{
    if (!widget || !widget->isVisible() || widget->window() != m_window.get())
        return false;
    // The visible region is clipped by the parents, so a widget scrolled wholly out of view has an
    // empty one even though isVisible() is true.
    const QRect shown = widget->visibleRegion().boundingRect();
    if (shown.isEmpty())
        return false;
    // Only the centre is probed: for a widget of 100 by 40 that is its point (49, 19). Something
    // lying over a corner goes unnoticed.
    QWidget *at = m_window->childAt(widget->mapTo(m_window.get(), widget->rect().center()));
    // A child of the widget, such as the label inside a row, may be what lies under the point;
    // that still counts as the widget.
    return at == widget || widget->isAncestorOf(at);
}

// Prepares a press without making it: scrolls the widget into view, moves the pointer off a toast,
// and waits until nothing covers the widget and its list has finished entering. In a window of
// 1280 by 800 the pointer is parked at (640, 798), in the middle just above the lower edge.
bool E2eSession::reach(QWidget *widget, const char *what)
{
    if (!widget)
        return false;
    // Scrolled out of its area (a long menu, an open group above it), the pointer cannot reach it.
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        // Only the nearest scroll area is moved; one further out stays where it is.
        if (auto *area = qobject_cast<QScrollArea *>(up)) {
            area->ensureWidgetVisible(widget, 0, 0);
            break;
        }
    }
    // Opening groups, entrances and toasts move or cover it for a moment. A toast under the
    // resting pointer waits for it to move on, as a hand does to read what lies below.
    if (!isUncovered(widget) && !TToastService::shownToasts(m_window.get()).isEmpty())
        QTest::mouseMove(m_window->windowHandle(), QPoint(m_window->width() / 2, m_window->height() - 2));
    if (!waitFor([this, widget] { return isUncovered(widget); }, what, 8000))
        return false;
    // A row's control is pressed once the rows stand where they stay: an entrance paints them
    // away from their place until its end, and a press there would miss. An empty list
    // reads as entering as well, with no row to move: passed over.
    const auto entering = [widget] {
        // Goes through all parents, since a list can sit inside another list and either may still
        // be moving.
        for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
            if (auto *list = qobject_cast<TListView *>(up);
                list && list->builtRowCount() > 0 && list->animationValue() < 1)
                return true;
        return false;
    };
    if (!waitFor([&] { return !entering(); }, what, 8000))
        return false;
    // Checked once more, because events ran during the second wait and something may have come to
    // lie over the widget.
    return isUncovered(widget);
}

// Looks without pressing: the entries' own data is asked, so no group has to be opened first.
bool E2eSession::hasMenuEntry(const QString &route) const
{
    TLayout *shell = layout();
    if (!shell || !shell->sidebar())
        return false;
    const auto rows = shell->sidebar()->itemsList()->rows();
    return std::any_of(rows.cbegin(), rows.cend(),
                       [&](const TSidebarItemWidget *row) { return row->item().containsRoute(route); });
}

// Saves a picture of the window and returns true only when the page had come to rest, ready held
// if one was given, and the file was written. A false result can therefore still leave a picture
// behind.
bool E2eSession::shot(const QString &name, const std::function<bool()> &ready)
{
    // Entrances, rows and theme changes settle; what the page still loads comes in.
    const bool rested = idle();
    const bool listsStill = QTest::qWaitFor(
        [this] {
            // Collected anew at each poll, so a list that appears during the wait is included.
            const auto lists = m_window->findChildren<TListView *>();
            return std::none_of(lists.cbegin(), lists.cend(), [](const TListView *list) {
                return list->isVisible() && list->animationValue() < 1;
            });
        },
        3000);
    if (!listsStill)
        qWarning("e2e: a list still slides its rows in before the screenshot %s", qPrintable(name));
    // Saved all the same when it never settles: the picture shows what went wrong.
    const bool settled = rested && listsStill
                         && (!ready || waitFor(ready, "the page to settle before its screenshot", 10000));
    const QString path = m_shots + QLatin1Char('/') + name + QStringLiteral(".png");
    // grab() paints the window and its children; a popup that is a top-level window of its own is
    // not in the picture.
    if (!m_window->grab().save(path)) {
        qWarning("e2e: could not save %s", qPrintable(path));
        return false;
    }
    return settled;
}

// Presses the toggle until the wanted theme shows, at most three times. If it shows already,
// nothing is pressed and the call returns at once.
bool E2eSession::setDarkTheme(bool dark)
{
    // From the system mode the first press may choose the theme already shown.
    for (int press = 0; press < 3 && TThemeHost::instance().isDark() != dark; ++press) {
        // A new face (after a resize) builds its top bar after a turn of the loop.
        if (!waitFor([this] { return button(QStringLiteral("Switch theme")) != nullptr; }, "the theme toggle"))
            return false;
        // Fetched after the wait above, as the top bar may have been built anew meanwhile.
        TButton *toggle = button(QStringLiteral("Switch theme"));
        // A toast may sit over the top bar's buttons until it times out.
        if (!reach(toggle, "the theme toggle to be uncovered"))
            return false;
        QTest::mouseClick(toggle, Qt::LeftButton);
    }
    return waitFor([dark] { return TThemeHost::instance().isDark() == dark; }, "the theme to change");
}

// Changes the width and keeps the height. A width below what the window allows ends in false after
// the retries.
bool E2eSession::resizeWidth(int width)
{
    // A face's minimum width can hold the first resize back.
    for (int attempt = 0; attempt < 3 && m_window->width() != width; ++attempt) {
        m_window->resize(width, m_window->height());
        // Each attempt gets 1 s; should all three fail, the wait below adds 5 s and the warning.
        if (QTest::qWaitFor([&] { return m_window->width() == width; }, 1000))
            break;
    }
    return waitFor([&] { return m_window->width() == width; }, "the window width");
}

// Searches the recorded toasts, so one that has already left the screen is still found. after is
// the index to start from: with two toasts recorded before an action, passing 2 considers only
// those that the action brings.
bool E2eSession::waitForToast(const QString &title, qsizetype after, int timeoutMs)
{
    const auto shown = [&] {
        for (qsizetype i = after; i < m_toasts.size(); ++i) {
            // Either text may match, but only in full. A toast without a title can match by its
            // message alone.
            if (m_toasts.at(i).title == title || m_toasts.at(i).message == title)
                return true;
        }
        return false;
    };
    if (QTest::qWaitFor(shown, timeoutMs))
        return true;
    // Lists what did appear from the same index on, which tells a wrong text from no toast at all.
    QStringList seen;
    for (qsizetype i = after; i < m_toasts.size(); ++i)
        seen << m_toasts.at(i).title.value_or(QString()) + QStringLiteral(": ") + m_toasts.at(i).message;
    qWarning("e2e: no toast \"%s\"; shown: %s", qPrintable(title), qPrintable(seen.join(QStringLiteral(" | "))));
    return false;
}

// Finds the first visible button whose text or tooltip equals the given one, under root or in the
// whole window. Icon buttons without text are found by their tooltip. Null means none, and click()
// takes that as a failure.
TButton *E2eSession::button(const QString &textOrTooltip, QWidget *root) const
{
    QWidget *scope = root ? root : m_window.get();
    if (!scope)
        return nullptr;
    for (TButton *candidate : scope->findChildren<TButton *>()) {
        if (!candidate->isVisible())
            continue;
        const TButton::Config &config = candidate->config();
        if (config.text == textOrTooltip || config.tooltip == textOrTooltip)
            return candidate;
    }
    return nullptr;
}

// Finds an editor by the caption that the user reads, comparing the label's whole text.
QLineEdit *E2eSession::field(const QString &label, QWidget *root) const
{
    QWidget *scope = root ? root : m_window.get();
    if (!scope)
        return nullptr;
    for (QLabel *caption : scope->findChildren<QLabel *>()) {
        if (!caption->isVisible() || caption->text() != label)
            continue;
        // The editor sits beside its label in the field's own frame.
        QWidget *frame = caption->parentWidget();
        // Climbs from the caption's parent at most three levels and takes the first visible editor
        // at the lowest level that has one. Without the limit the search would reach the whole
        // form and return some other field's editor. A caption with no editor near it is passed
        // over for the next one with the same text.
        for (int level = 0; frame && level < 3; ++level, frame = frame->parentWidget()) {
            for (QLineEdit *editor : frame->findChildren<QLineEdit *>()) {
                if (editor->isVisible())
                    return editor;
            }
        }
    }
    return nullptr;
}

// Looks at the topmost dialog only; one that lies below another is not found, whatever its title.
// An empty title accepts whichever dialog is on top.
TModal *E2eSession::dialog(const QString &title) const
{
    if (!m_window)
        return nullptr;
    const QList<TModalRoute *> routes = TModalService::openRoutes(m_window.get());
    if (routes.isEmpty() || !routes.last()->modal())
        return nullptr;
    TModal *top = routes.last()->modal();
    if (!title.isEmpty() && top->config().title != title)
        return nullptr;
    return top;
}

bool E2eSession::waitForDialog(const QString &title, int timeoutMs)
{
    return waitFor([&] { return dialog(title) != nullptr; }, qPrintable(QStringLiteral("the dialog ") + title),
                   timeoutMs);
}

// Waits until no dialog is on top at all: when one closes and uncovers another, the wait goes on.
bool E2eSession::waitForNoDialog(int timeoutMs)
{
    return waitFor([this] { return dialog() == nullptr; }, "the dialog to close", timeoutMs);
}

// Waits until the widget is visible and enabled, then presses it.
bool E2eSession::click(QWidget *widget, const char *what)
{
    if (!widget || !waitFor([widget] { return widget->isVisible() && widget->isEnabled(); }, what))
        return false;
    // Delivered to the widget itself, so it arrives even when something lies over it.
    // clickThrough() goes by way of the window instead.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    return true;
}

// Presses through the window, as the system would deliver it: whatever lies under the point gets
// the press. That suits widgets that move or are rebuilt as the pointer arrives.
bool E2eSession::clickThrough(QWidget *widget, const char *what)
{
    if (!widget || !waitFor([widget] { return widget->isVisible() && widget->isEnabled(); }, what))
        return false;
    QWidget *window = widget->window();
    QWindow *handle = window->windowHandle();
    // A top-level widget has no window handle until its native window has been created.
    if (!handle) {
        qWarning("e2e: %s has no window", what);
        return false;
    }
    // Aimed where the widget is drawn. Its geometry can still wait for a queued layout pass
    // (a list's header built anew as its rows came): aimed from that, the press would land on
    // whatever the pass puts there, after the move's turn of the loop has run it.
    const QPointer<QWidget> target(widget);
    // Runs the layout passes still queued before measuring, so the answer is where the widget will
    // be drawn.
    const auto centre = [target, window] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return target ? target->mapTo(window, target->rect().center()) : QPoint();
    };
    QPoint at = centre();
    QTest::mouseMove(handle, at);
    // Moving the pointer runs events that can shift the widget. If it was aimed at (200, 120) and
    // a new row pushes it to (200, 150), the pointer follows, at most five times.
    for (int attempt = 0; attempt < 5 && target && centre() != at; ++attempt) {
        at = centre();
        QTest::mouseMove(handle, at);
    }
    // Better no press than one that lands on a neighbour: a widget that is gone, hidden or still
    // moving fails the step.
    if (!target || !target->isVisible() || centre() != at) {
        qWarning("e2e: %s never stood still under the pointer", what);
        return false;
    }
    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    QTest::qWait(80); // held as a hand holds it: what comes while the button is down waits for the release
    // Released at the point of the press, even if the widget has moved or gone during the hold.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    return true;
}

// Replaces the content of an editor.
bool E2eSession::type(QLineEdit *editor, const QString &text, const char *what)
{
    if (!click(editor, what))
        return false;
    editor->selectAll();
    // Erased by a key of its own, because an empty text sends no keys and would leave the old
    // content selected but in place.
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    return true;
}

// Opens a select, types the search and picks the item with exactly the given text. The search has
// to be Latin-1, as each character is sent as a single byte; an empty one leaves the select's own
// search text alone.
bool E2eSession::choose(QWidget *select, const QString &search, const QString &itemText)
{
    // A null select gives a null editor, which the next step turns into false.
    QLineEdit *editor = select ? select->findChild<QLineEdit *>() : nullptr;
    if (!clickThrough(editor, "the select"))
        return false;
    // The keys below go to the window, not to the editor, so they would end up elsewhere before
    // the focus has arrived.
    if (!waitFor([editor] { return editor->hasFocus(); }, "the select to take the keyboard"))
        return false;
    // A reopened select shows its last search: taken whole, the new one types over it.
    if (!search.isEmpty())
        QTest::keyClick(editor->window()->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    // Typed where the keyboard is, as the window system delivers keys.
    for (const QChar c : search)
        QTest::keyClick(editor->window()->windowHandle(), c.toLatin1());
    // The popup's rows are cards titled by the item text.
    const auto offered = [&itemText]() -> TListCard * {
        // All widgets of the application are searched, since the popup need not be a child of the
        // main window.
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *label = qobject_cast<QLabel *>(widget);
            if (label && label->isVisible() && label->text() == itemText)
                if (auto *card = qobject_cast<TListCard *>(label->parentWidget()))
                    return card;
        }
        return nullptr;
    };
    if (!waitFor([&] { return offered() != nullptr; }, qPrintable(QStringLiteral("the choice ") + itemText),
                 10000))
        return false;
    // The card is looked up again, as the list may have rebuilt its rows since the wait ended.
    if (!clickThrough(offered(), qPrintable(QStringLiteral("the choice ") + itemText)))
        return false;
    // The choice counts as made once no card with that text is visible any more.
    return waitFor([&] { return offered() == nullptr; }, "the choices to close");
}

// Finds the select by its caption and leaves the rest to the other choose().
bool E2eSession::choose(const QString &label, const QString &search, const QString &itemText, QWidget *root)
{
    QLineEdit *editor = field(label, root);
    if (!editor) {
        qWarning("e2e: no select labelled %s", qPrintable(label));
        return false;
    }
    // field() gives the inner editor, whereas the other overload wants the widget around it and
    // finds the editor from there.
    return choose(editor->parentWidget(), search, itemText);
}

// Sends a key to the window that has the keyboard, so a popup or dialog with a window of its own
// receives it. Without any focus it goes to the main window.
void E2eSession::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    QWindow *handle = (focus ? focus->window() : m_window.get())->windowHandle();
    QTest::keyClick(handle, key, modifiers);
}

// Walks the focus forward with Tab, as a keyboard user would, and presses nothing if the widget
// already has it.
bool E2eSession::tabTo(QWidget *widget, const char *what)
{
    for (int step = 0; step < 40 && widget; ++step) {
        if (QApplication::focusWidget() == widget)
            return true;
        press(Qt::Key_Tab);
    }
    // The loop checks before each press, so the result of the fortieth Tab is still to be looked
    // at here.
    if (widget && QApplication::focusWidget() == widget)
        return true;
    qWarning("e2e: Tab never reached %s (the keyboard is on %s)", what,
             QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    return false;
}

// Gives the vertical offsets of the scroll areas around a widget, innermost first and the widget
// itself included. A list scrolled by 120 inside a page at the top gives 120, 0; comparing two
// results shows whether anything scrolled.
QList<int> E2eSession::scrollOffsets(const QWidget *widget)
{
    QList<int> offsets;
    for (const QWidget *up = widget; up; up = up->parentWidget())
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(up))
            offsets << area->verticalScrollBar()->value();
    return offsets;
}

// Climbs to the nearest table card, in either the row or the mobile form, and returns its index,
// or -1 for a widget outside both.
int E2eSession::cardIndexOf(const QWidget *widget)
{
    for (const QWidget *up = widget; up; up = up->parentWidget()) {
        if (const auto *card = qobject_cast<const TTableRowCard *>(up))
            return card->index();
        if (const auto *card = qobject_cast<const TTableMobileCard *>(up))
            return card->index();
    }
    return -1;
}

// Runs the test in a child process under a virtual X display when xvfb-run is installed, and in
// this process otherwise. The result of run, or of the child, becomes the exit code.
int runE2eTest(int argc, char **argv, const std::function<int(int, char **)> &run)
{
    // The child is started with this variable set, which stops it from starting a child of its
    // own. Setting it by hand keeps the test on the current display.
    if (qEnvironmentVariableIsEmpty("TALLYVANE_E2E_DISPLAY")) {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (!xvfb.isEmpty()) {
            // -a lets xvfb-run pick a free display number. The screen of 1400 by 900 leaves room
            // for the 1280 by 800 window.
            QStringList arguments{QStringLiteral("-a"), QStringLiteral("-s"),
                                  QStringLiteral("-screen 0 1400x900x24"), QString::fromLocal8Bit(argv[0])};
            // Starts at 1, since argv[0] is already in the list as the program to run.
            for (int i = 1; i < argc; ++i)
                arguments << QString::fromLocal8Bit(argv[i]);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TALLYVANE_E2E_DISPLAY"), QStringLiteral("xvfb"));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            QProcess child;
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(xvfb, arguments);
            // A child that exits by itself within 170 s decides the result, a failing code
            // included. One that cannot start, crashes or takes longer does not: the test is then
            // run again below, after the QProcess destructor has ended the child.
            if (child.waitForStarted() && child.waitForFinished(170000)
                && child.exitStatus() == QProcess::NormalExit)
                return child.exitCode();
            std::fprintf(stderr, "xvfb-run failed; running offscreen\n");
        }
    }
    // Reached in the child, or when no virtual display could be used. The application object
    // outlives run, which needs it for its windows and event loop.
    QApplication app(argc, argv);
    return run(argc, argv);
}
