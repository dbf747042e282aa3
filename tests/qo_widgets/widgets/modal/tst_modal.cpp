/*
 * Drives dialogs and alerts inside a shown window with simulated mouse and key input, and checks
 * their size, placement, results, ways of closing and where the keyboard goes. A test typically
 * opens a dialog through TModalService::show or TAlertService, fetches it at once with openModal
 * or shownAlert, acts on it, then polls with the QTRY macros, because closing and focus changes
 * may settle on later turns of the event loop. Tests that await a dialog write its result through
 * references to their own locals, so the dialog has to close and its caller resume before the test
 * function returns. Keyboard tests make the window active first, and many close leftovers from a
 * scope guard through closeDialogs.
 */
#include "qo_widgets/configs/theme/color_x.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/alert/t_alert.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/date_picker/t_date_picker.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/modal/t_modal_geometry.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/text_field/t_input_decorator.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "qo_widgets/widgets/toast/t_toast_area.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"
#include "support/event_loop_idle.h"
#include "support/manual_scheduler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <QCoroTask>

namespace {
// A shown top-level widget for a test to open dialogs in. The default 1200 by 800 leaves room
// around a 500 wide box, so there is page to press on; tests of narrow layouts pass a smaller
// width.
struct Window
{
    QWidget widget;
    Window(int w = 1200, int h = 800)
    {
        widget.resize(w, h);
        widget.show();
        // Waits until the window is on screen, since clicks and visibility checks need that.
        // QVERIFY in a constructor returns from the constructor only: a failure is recorded but
        // the test body still runs.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
};

// A dialog body or footer of known height, so the height of the box around it can be predicted. It
// has no parent, because it is handed to a dialog as the result of a builder.
QWidget *label(const QString &text, int height = 80)
{
    auto *l = new QLabel(text);
    l->setFixedHeight(height);
    return l;
}

// The last route in the list is taken as the dialog on top. Null means that no dialog is open in
// the window, so tests use this both to fetch a dialog and to check that it has gone.
TModal *openModal(QWidget *window)
{
    const auto routes = TModalService::openRoutes(window);
    return routes.isEmpty() ? nullptr : routes.last()->modal();
}

// The point is in the coordinates of w itself, not of the window: (5, 5) on a modal is near the
// modal's top left corner.
void click(QWidget *w, QPoint at)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
}

// Controls named by "kind:name": a text field ("text", "readonly", "disabled", "auto" for
// one that takes the keyboard itself), a date picker ("date") or a button ("button").
QWidget *controls(
    const QStringList &spec, std::function<void()> onTap = [] {})
{
    // Has no parent, so that a builder can return it. The controls below are its children and go
    // with it.
    auto *root = new QWidget;
    auto *column = new QVBoxLayout(root);
    for (const QString &item : spec) {
        // Splits at the first colon only: "button:Save" gives the kind "button" and the name
        // "Save", and a later colon would stay in the name.
        const QString kind = item.section(QLatin1Char(':'), 0, 0);
        const QString name = item.section(QLatin1Char(':'), 1);
        QWidget *control;
        if (kind == QStringLiteral("button")) {
            TButtonConfig c;
            c.text = name;
            // All buttons of one call share the same callback, so a test that has to tell them
            // apart does it by object name.
            c.onTap = onTap;
            control = new TButton(c, root);
        } else if (kind == QStringLiteral("date")) {
            control = new TDatePicker(TDatePicker::Config(), root);
        } else {
            // Every kind other than "button" and "date" ends here, so "text", or a misspelt kind,
            // gives a plain editable field.
            TTextField::Config c;
            c.label = name;
            c.readOnly = kind == QStringLiteral("readonly");
            c.disabled = kind == QStringLiteral("disabled");
            c.autoFocus = kind == QStringLiteral("auto");
            control = new TTextField(c, root);
        }
        // The object name is what keyboardOwner reports and what findChild looks up, so it has to
        // be set on the control itself and not on a part inside it.
        control->setObjectName(name);
        column->addWidget(control);
    }
    return root;
}

// The named control holding the keyboard, or what does ("nothing" without focus).
QString keyboardOwner(QWidget *window)
{
    // Qt reports the innermost widget with the focus, which may be an editor inside a field. The
    // walk below climbs from it to the nearest named ancestor and stops at the window. Names
    // starting with "qt_" are skipped, as Qt gives those to its own inner parts.
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("nothing");
    for (QWidget *w = focus; w && w != window; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    // Nothing on the way up had a usable name. The class name makes a failed comparison show what
    // held the focus.
    return QString::fromLatin1(focus->metaObject()->className());
}

// Closes what a failed check left open and lets its callers finish while their frames live.
void closeDialogs(QWidget *window)
{
    // Asks every open route to close without a result, so a caller still waiting gets an empty
    // one.
    for (TModalRoute *route : TModalService::openRoutes(window))
        route->close();
    // Turns the event loop until the list of routes is empty; a route need not have left it when
    // close() returns.
    QVERIFY(QTest::qWaitFor([window] { return TModalService::openRoutes(window).isEmpty(); }));
    // Their callers resume on the next turn of the loop.
    QCoreApplication::processEvents();
}

// Qt has a focus widget only while one of the application's windows is active. Without this the
// keyboard tests would read a null focus however well the dialog behaves.
void activate(QWidget *window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// A button on the page behind the dialogs, placed by hand rather than by a layout, so that a test
// knows its exact spot and can put another one there.
TButton *pageButton(const QString &name, QWidget *parent, QRect geometry)
{
    TButtonConfig c;
    c.text = name;
    c.onTap = [] {};
    auto *button = new TButton(c, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // A child added to a parent that is already visible stays hidden until it is shown, and a
    // hidden button cannot take the focus.
    button->show();
    return button;
}
} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot ending in _data
// first to supply the rows for the test of the same name. The class has no fields, so tests share
// only what is global to the process: the main window of ViewContext and the theme mode. The tests
// that change those set them back.
class TestModal : public QObject
{
    Q_OBJECT
private slots:
    void widthRules_data();
    void widthRules();
    void placement();
    void resultOfClose();
    void tabStaysInsideTheDialog_data();
    void tabStaysInsideTheDialog();
    void callerResumesOnlyOnceTheDialogIsGone_data();
    void callerResumesOnlyOnceTheDialogIsGone();
    void dismissal_data();
    void dismissal();
    void headerForms();
    void longTitleIsElided();
    void tallBodyScrollsInsideTheBox();
    void bodyThatGrowsAfterOpeningGrowsTheBox();
    void goneScreenFallsBackOrDrops();
    void toastsStayAboveDialogs();
    void alertPresets_data();
    void alertPresets();
    void alertClosesFirstThenRunsTheCallback();
    void alertTextsFollowAThemeSwitch();
    void alertCancelRunsNothingAndShowReturnsAtOnce();
    void twoQuickPressesRunTheCallbackOnce();
    void alertSpacing_data();
    void alertSpacing();
    void bodyLeavesTheBoxColourAndCorners();
    void fieldInTheBodyKeepsItsOwnColours();
    void firstControlTakesTheKeyboard_data();
    void firstControlTakesTheKeyboard();
    void alertOpensOnCancel_data();
    void alertOpensOnCancel();
    void keyboardGoesBackToTheOpener_data();
    void keyboardGoesBackToTheOpener();
    void alertOverADialogHandsBackToTheDialog();
    void keyboardGoesToWhatTookTheOpenersPlace_data();
    void keyboardGoesToWhatTookTheOpenersPlace();
    void openerTakenOutOfTheWindow();
    void keyboardStaysInTheControls_data();
    void keyboardStaysInTheControls();
};

void TestModal::widthRules_data()
{
    QTest::addColumn<double>("window");
    QTest::addColumn<std::optional<double>>("requested");
    QTest::addColumn<bool>("fullscreen");
    QTest::addColumn<double>("width");
    // An empty request means the default width of 500.
    QTest::newRow("default 500") << 1200.0 << std::optional<double>() << false << 500.0;
    // The box may be at most the window less 15: 800 - 15 = 785, so a request for 960 is cut to
    // that.
    QTest::newRow("960 on 800") << 800.0 << std::optional<double>(960) << false << 785.0;
    // A request below the least width is raised to 250.
    QTest::newRow("100 gives 250") << 1200.0 << std::optional<double>(100) << false << 250.0;
    // Fullscreen gives the whole window width here. The margin of 15 comes off later, in boxSize,
    // as the first check in placement() shows.
    QTest::newRow("fullscreen") << 1000.0 << std::optional<double>() << true << 1000.0;
    // Below 265 wide the box takes the window less 15.
    QTest::newRow("tiny window") << 200.0 << std::optional<double>() << false << 185.0;
}

void TestModal::widthRules()
{
    QFETCH(double, window);
    QFETCH(std::optional<double>, requested);
    QFETCH(bool, fullscreen);
    QFETCH(double, width);
    QCOMPARE(TModalGeometry::width(window, requested, fullscreen), width);
}

void TestModal::placement()
{
    // Fullscreen ignores the content height, 0 here, and takes the window less 15 each way: 985 by
    // 685.
    QCOMPARE(TModalGeometry::boxSize(QSizeF(1000, 700), 1000, 0, true), QSizeF(985, 685));
    // Content of 100 is lower than the least height, so the box is 250 high.
    QCOMPARE(TModalGeometry::boxSize(QSizeF(1000, 700), 500, 100, false), QSizeF(500, 250));
    // The least size of 250 holds for both directions at once.
    QCOMPARE(TModalGeometry::boxSize(QSizeF(1000, 700), 100, 100, false), QSizeF(250, 250));
    // Between the limits the box follows its content: 400 stays 400.
    QCOMPARE(TModalGeometry::boxSize(QSizeF(1000, 700), 500, 400, false), QSizeF(500, 400));
    // When the limits clash the window wins: 200 - 15 = 185 is below the least size of 250, and
    // the box takes 185 so that it still fits.
    QCOMPARE(TModalGeometry::boxSize(QSizeF(200, 200), 500, 100, false), QSizeF(185, 185));
    // Content of 2000 is cut to 700 - 15 = 685; the rest has to scroll.
    QCOMPARE(TModalGeometry::boxSize(QSizeF(1000, 700), 500, 2000, false), QSizeF(500, 685));
    // The last argument chooses the vertical rule. Horizontally the box is centred in both cases:
    // (1200 - 500) / 2 = 350. With true it sits above the middle, at 110 where centring would give
    // 200.
    QCOMPARE(TModalGeometry::boxPosition(QSizeF(1200, 800), QSizeF(500, 400), true), QPointF(350, 110));
    // With false it is centred both ways: (900 - 500) / 2 = 200 across and (800 - 400) / 2 = 200
    // down.
    QCOMPARE(TModalGeometry::boxPosition(QSizeF(900, 800), QSizeF(500, 400), false), QPointF(200, 200));

    // The same rules seen through a real dialog: no width is asked for, so it is 500 wide at x
    // 350.
    Window w(1200, 800);
    TModalService::show<int>(ViewContext(&w.widget),
                             [](const TModalContext<int> &) { return label(QStringLiteral("x"), 300); });
    TModal *modal = openModal(&w.widget);
    QVERIFY(modal);
    QCOMPARE(modal->box()->width(), 500);
    QCOMPARE(modal->box()->x(), 350);
    QVERIFY(!modal->header()); // no title, no close button
}

void TestModal::resultOfClose()
{
    Window w;
    // Two levels of optional: the outer one is empty until the caller resumes, the inner one is
    // the dialog's answer and is empty when it closed without a value. One level could not tell
    // "still open" from "dismissed".
    std::optional<std::optional<QString>> result;
    // The captures live in the lambda object, not in the coroutine's frame. The lambda is
    // therefore kept in a named variable, which outlives the coroutine; calling it in place would
    // leave the resumed code with dangling references.
    auto run = [&]() -> QCoro::Task<> {
        result = co_await TModalService::show<QString>(ViewContext(&w.widget),
                                                       [](const TModalContext<QString> &m) {
                                                           TButtonConfig ok;
                                                           ok.text = QStringLiteral("OK");
                                                           // The context is copied into the callback, because
                                                           // the builder's own argument is a reference that
                                                           // ends with the builder call, long before the press.
                                                           ok.onTap = [m] { m.close(QStringLiteral("chosen")); };
                                                           return new TButton(ok);
                                                       });
    };
    // The coroutine runs at once as far as its co_await, so the dialog is already open on the next
    // line.
    auto task = run();
    TModal *modal = openModal(&w.widget);
    QVERIFY(modal);
    auto *ok = modal->findChild<TButton *>();
    QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    // The value reaches the caller on a later turn of the loop, hence the polling.
    QTRY_VERIFY(result.has_value());
    QCOMPARE(*result, std::optional<QString>(QStringLiteral("chosen")));
    QTRY_VERIFY(!openModal(&w.widget));
}

void TestModal::tabStaysInsideTheDialog_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

// A keyboard user cannot reach the page behind an open dialog (its sign-out, its rows),
// and goes round the dialog's controls without a stop on its scrolling frame.
void TestModal::tabStaysInsideTheDialog()
{
    QFETCH(bool, backwards);
    Window w;
    // A focusable control on the page, which Tab would reach if the dialog did not hold the
    // keyboard.
    auto *behind = new QLineEdit(&w.widget);
    behind->setObjectName(QStringLiteral("behind"));
    behind->show();
    w.widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.widget));
    TModalOptions options;
    options.title = QStringLiteral("Delete?");
    options.showCloseButton = true;
    auto task = TModalService::show<bool>(
        ViewContext(&w.widget),
        [](const TModalContext<bool> &) {
            auto *body = new QWidget;
            auto *row = new QHBoxLayout(body);
            for (const char *text : {"One", "Two"}) {
                TButtonConfig c;
                c.text = QString::fromLatin1(text);
                c.onTap = [] {};
                auto *b = new TButton(c, body);
                b->setObjectName(QString::fromLatin1(text));
                row->addWidget(b);
            }
            return body;
        },
        options);
    TModal *modal = openModal(&w.widget);
    QVERIFY(modal);
    // The keyboard has to arrive in the dialog first. Otherwise the first Tab would start from the
    // page and the walk would measure something else.
    QTRY_VERIFY(QApplication::focusWidget() == modal || modal->isAncestorOf(QApplication::focusWidget()));
    QStringList visited;
    // Six presses are more than the two body buttons and the close control together, so the walk
    // passes the last control and has to come round.
    for (int i = 0; i < 6; ++i) {
        QWidget *focus = QApplication::focusWidget();
        // Qt treats Tab with the Shift modifier as a step backwards, so one key code serves both
        // rows.
        QTest::keyClick(focus ? focus : modal, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        focus = QApplication::focusWidget();
        // isAncestorOf is false for the widget itself, so this fails when the focus is on the
        // page, on the dimmed area or on the box, and passes only for something inside the box.
        // The message names the widget that had it.
        QVERIFY2(focus && modal->box()->isAncestorOf(focus),
                 qPrintable(focus ? focus->metaObject()->className() + QStringLiteral("#") + focus->objectName()
                                  : QStringLiteral("no focus")));
        QVERIFY(!qobject_cast<QScrollArea *>(focus));
        visited << focus->objectName();
    }
    // Staying inside is not enough: a focus stuck on one control would pass the checks in the
    // loop, so both buttons must have been visited.
    QVERIFY(visited.contains(QStringLiteral("One")));
    QVERIFY(visited.contains(QStringLiteral("Two")));
}

void TestModal::callerResumesOnlyOnceTheDialogIsGone_data()
{
    QTest::addColumn<bool>("byCloseControl");
    QTest::newRow("own button") << false;
    QTest::newRow("close control") << true;
}

// A caller frees what the dialog showed as soon as it resumes; a click delivered
// outside any event loop (a test's, a nested one's) must not let it resume while the
// dialog's widgets still exist.
void TestModal::callerResumesOnlyOnceTheDialogIsGone()
{
    QFETCH(bool, byCloseControl);
    Window w;
    // A QPointer turns null when its widget is destroyed, which lets the caller below ask whether
    // the body still exists without touching it.
    QPointer<QWidget> body;
    std::optional<bool> bodyLeftAtResume;
    auto run = [&]() -> QCoro::Task<> {
        TModalOptions options;
        options.title = QStringLiteral("Edit");
        options.showCloseButton = true;
        co_await TModalService::show<bool>(
            ViewContext(&w.widget),
            [&body](const TModalContext<bool> &m) {
                TButtonConfig ok;
                ok.text = QStringLiteral("OK");
                ok.onTap = [m] { m.close(true); };
                auto *button = new TButton(ok);
                body = button;
                return button;
            },
            options);
        // The first statement after the co_await, so it records the state at the very moment the
        // caller resumes. Reading it later from the test would miss a body that outlived that
        // moment briefly.
        bodyLeftAtResume = !body.isNull();
    };
    auto task = run();
    TModal *modal = openModal(&w.widget);
    QVERIFY(modal && body);
    // The two ways in take different paths: the dialog's own button closes through the context
    // passed to the builder, the close control belongs to the header.
    QWidget *target = byCloseControl ? modal->closeControl() : body.data();
    QVERIFY(target);
    // QTest delivers the press directly from the test function, with no event loop running around
    // it, which is the case this test is about.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    QTRY_VERIFY(bodyLeftAtResume.has_value());
    QCOMPARE(*bodyLeftAtResume, false);
}

void TestModal::dismissal_data()
{
    QTest::addColumn<bool>("persistent");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("closes");
    QTest::newRow("escape closes") << false << true << true;
    QTest::newRow("outside tap closes") << false << false << true;
    QTest::newRow("persistent closes on escape too") << true << true << true;
    // Persistent switches off only the press outside the box; the row above shows that Escape
    // still closes.
    QTest::newRow("persistent ignores outside tap") << true << false << false;
}

void TestModal::dismissal()
{
    QFETCH(bool, persistent);
    QFETCH(bool, escape);
    QFETCH(bool, closes);
    Window w;
    // The outer optional tells whether the caller has resumed, the inner one holds the dialog's
    // value, as in resultOfClose.
    std::optional<std::optional<int>> result;
    auto run = [&]() -> QCoro::Task<> {
        result = co_await TModalService::show<int>(
            ViewContext(&w.widget), [](const TModalContext<int> &) { return label(QStringLiteral("body")); },
            {.persistent = persistent});
    };
    auto task = run();
    TModal *modal = openModal(&w.widget);
    // Inside the box nothing happens.
    click(modal->box(), modal->box()->rect().center());
    QVERIFY(openModal(&w.widget));
    // The modal takes presses on the dimmed page too. A 500 wide box in a 1200 wide window starts
    // at x 350, so the point (5, 5) lies well outside it.
    if (escape)
        QTest::keyClick(modal, Qt::Key_Escape);
    else
        click(modal, QPoint(5, 5));
    if (closes) {
        QTRY_VERIFY(result.has_value());
        // The caller resumed, but with no value: both ways of dismissing give an empty result and
        // not a default int.
        QVERIFY(!result->has_value());
    } else {
        // There is nothing to poll for when a press must have no effect. The loop is left to run
        // first, so that a close still on its way would show in the checks below.
        QVERIFY(EventLoopIdle::wait({&w.widget}));
        QVERIFY(!result.has_value());
        QVERIFY(openModal(&w.widget));
        // The caller resumes a turn after the dialog goes and writes through this frame's
        // references: it must end while they exist.
        TModalService::openRoutes(&w.widget).last()->close();
        QTRY_VERIFY(result.has_value());
    }
}

void TestModal::headerForms()
{
    {
        // In a wide window the header carries a cancel icon on its right half.
        Window w(1200);
        TModalService::show<int>(ViewContext(&w.widget), [](const TModalContext<int> &) { return label("b"); },
                                 {.showCloseButton = true, .title = QStringLiteral("User Profile")});
        TModal *modal = openModal(&w.widget);
        QVERIFY(modal->header());
        QVERIFY(!modal->showsBackArrow());
        auto *close = qobject_cast<TIcon *>(modal->closeControl());
        QCOMPARE(close->config().icon, QStringLiteral("cancel_outlined"));
        QVERIFY(close->x() > modal->box()->width() / 2);
        // Without a position QTest clicks the middle of the widget.
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!openModal(&w.widget));
    }
    {
        // At 500 wide the same options give the narrow form: a back arrow at the left edge in
        // place of the cancel icon. It is still reached through closeControl().
        Window w(500);
        TModalService::show<int>(ViewContext(&w.widget), [](const TModalContext<int> &) { return label("b"); },
                                 {.showCloseButton = true, .title = QStringLiteral("User Profile")});
        TModal *modal = openModal(&w.widget);
        QVERIFY(modal->showsBackArrow());
        auto *back = qobject_cast<TIcon *>(modal->closeControl());
        QCOMPARE(back->config().icon, QStringLiteral("arrow_back_ios_new_rounded"));
        QVERIFY(back->x() < 40);
        // Mobile: centred (to the pixel an odd height rounds to).
        QVERIFY(qAbs(modal->box()->geometry().center().y() - w.widget.rect().center().y()) <= 1);
    }
}

void TestModal::longTitleIsElided()
{
    Window w(1200);
    // Two hundred wide letters cannot fit a 500 wide box, so the title has to give way to the
    // close control.
    TModalService::show<int>(ViewContext(&w.widget), [](const TModalContext<int> &) { return label("b"); },
                             {.showCloseButton = true, .title = QString(200, QLatin1Char('W'))});
    TModal *modal = openModal(&w.widget);
    QTRY_VERIFY(modal->closeControl()->isVisible());
    const QRect close = modal->closeControl()->geometry();
    // The control must lie within the header. The next check makes sure it was not squeezed to
    // nothing instead, which would satisfy this one as well.
    QVERIFY(close.right() <= modal->header()->width());
    QVERIFY(close.width() > 0);
}

void TestModal::tallBodyScrollsInsideTheBox()
{
    Window w(1200, 600);
    TModalService::show<int>(
        ViewContext(&w.widget), [](const TModalContext<int> &) { return label(QStringLiteral("tall"), 2000); },
        {.title = QStringLiteral("Long")},
        [](const TModalContext<int> &) { return label(QStringLiteral("footer"), 40); });
    TModal *modal = openModal(&w.widget);
    // The body alone is 2000 high, so the box stops at its limit of 600 - 15 = 585.
    QCOMPARE(modal->box()->height(), 585);
    // A maximum above 0 means that the body is taller than the view onto it and can be scrolled,
    // so it was not squashed to fit.
    QTRY_VERIFY(modal->scrollArea()->verticalScrollBar()->maximum() > 0);
    // The footer keeps its place under the scrolling part: visible and within the box, however
    // tall the body is.
    QTRY_VERIFY(modal->footer()->isVisible());
    QVERIFY(modal->footer()->geometry().bottom() <= modal->box()->height());
}

// A body whose fields take their final size once shown (a restyle, a table fitting its
// rows) must not end up scrolled inside a box measured before.
void TestModal::bodyThatGrowsAfterOpeningGrowsTheBox()
{
    Window w(1200, 800);
    // The builder stores the body here so that the test can resize it afterwards. It runs before
    // show() returns control, so the pointer is set by the time it is checked.
    QPointer<QLabel> body;
    TModalService::show<int>(
        ViewContext(&w.widget),
        [&body](const TModalContext<int> &) {
            body = new QLabel(QStringLiteral("grows"));
            body->setFixedHeight(200);
            return body.data();
        },
        {.title = QStringLiteral("Grows")},
        [](const TModalContext<int> &) { return label(QStringLiteral("footer"), 40); });
    TModal *modal = openModal(&w.widget);
    QVERIFY(body);
    const int before = modal->box()->height();
    QVERIFY(before > 250); // above the least height, so the growth shows whole
    body->setFixedHeight(320);
    // The body grows from 200 to 320, and the box must follow by the whole 120. That holds only
    // while neither the least height of 250 nor the limit of 785 cuts in.
    QTRY_COMPARE(modal->box()->height(), before + 120);
    // A maximum of 0 means there is nothing to scroll: the box took up all the growth.
    QCOMPARE(modal->scrollArea()->verticalScrollBar()->maximum(), 0);
}

void TestModal::goneScreenFallsBackOrDrops()
{
    ViewContext ctx;
    {
        // Destroyed at the end of this block, so ctx outlives the widget it was made from, as a
        // context kept across an asynchronous call would.
        QWidget screen;
        ctx = ViewContext(&screen);
    }
    std::optional<std::optional<int>> result;
    auto run = [&]() -> QCoro::Task<> {
        result = co_await TModalService::show<int>(ctx, [](const TModalContext<int> &) { return label("x"); });
    };
    auto task = run();
    QTRY_VERIFY(result.has_value()); // dropped: nothing to show it on
    QVERIFY(!result->has_value());

    Window main;
    // With a main window set, the same dead context falls back to it, and the alert opens there
    // instead of being dropped.
    ViewContext::setMainWindow(&main.widget);
    TAlertService::confirmDelete(ctx, [] {});
    QVERIFY(TAlertService::shownAlert(&main.widget));
    // The main window is a static setting that outlasts this test. It is cleared while main still
    // exists, so that later tests do not fall back to a window that has gone.
    ViewContext::setMainWindow(nullptr);
}

void TestModal::toastsStayAboveDialogs()
{
    Window w;
    TModalService::show<int>(ViewContext(&w.widget), [](const TModalContext<int> &) { return label("x"); });
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
    // The second dialog opens after the toast, so by order of creation it would cover it.
    TModalService::show<int>(ViewContext(&w.widget), [](const TModalContext<int> &) { return label("y"); });
    auto *area = w.widget.findChild<TToastArea *>();
    // Qt keeps child widgets in stacking order, and raising one moves it to the end of the list.
    // The last child is therefore the one on top.
    QTRY_COMPARE(w.widget.children().last(), static_cast<QObject *>(area));
}

void TestModal::alertPresets_data()
{
    // The number picks the service call in alertPresets(): 0 deletes, 1 restores and any other
    // value archives.
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("colour");
    QTest::newRow("delete") << 0 << "Delete"
                            << "delete_forever_rounded"
                            << "#F77572";
    QTest::newRow("restore") << 1 << "Restore"
                             << "unarchive_rounded"
                             << "#3AB7F6";
    QTest::newRow("archive") << 2 << "Archive"
                             << "archive_rounded"
                             << "#F77572";
}

void TestModal::alertPresets()
{
    QFETCH(int, preset);
    QFETCH(QString, confirm);
    QFETCH(QString, icon);
    QFETCH(QString, colour);
    Window w;
    const ViewContext ctx(&w.widget);
    if (preset == 0)
        TAlertService::confirmDelete(ctx, [] {});
    else if (preset == 1)
        TAlertService::confirmRestore(ctx, [] {});
    else
        TAlertService::confirmArchive(ctx, [] {});
    TAlert *alert = TAlertService::shownAlert(&w.widget);
    QVERIFY(alert);
    QCOMPARE(*alert->confirmButton()->config().text, confirm);
    QCOMPARE(*alert->cancelButton()->config().text, QStringLiteral("Cancel"));
    auto *i = qobject_cast<TIcon *>(alert->iconWidget());
    QCOMPARE(i->config().icon, icon);
    QCOMPARE(i->config().size, 64.0);
    QCOMPARE(ColorX::hex(*i->config().color), colour);
    QCOMPARE(alert->cancelButton()->resolvedWidgetTheme().variant, TVariant::softText);
    QVERIFY(alert->cancelButton()->width() >= 100);
    QVERIFY(alert->confirmButton()->width() >= 80);
    // Collects the text of every label, so the checks below do not depend on which label holds the
    // title and which the question.
    const QStringList texts = [&] {
        QStringList out;
        for (auto *l : alert->findChildren<QLabel *>())
            out << l->text();
        return out;
    }();
    QVERIFY(texts.contains(QStringLiteral("Are you sure?")));
    // The question repeats the action in lower case: "Delete" gives "Do you really want to delete
    // this item?".
    QVERIFY(texts.contains(QStringLiteral("Do you really want to %1 this item?").arg(confirm.toLower())));
}

void TestModal::alertClosesFirstThenRunsTheCallback()
{
    Window w;
    // Starts as true, so the test also fails when the callback never runs.
    bool openWhenRun = true;
    TAlertService::confirmDelete(ViewContext(&w.widget),
                                 [&] { openWhenRun = !TModalService::openRoutes(&w.widget).isEmpty(); });
    TButton *del = TAlertService::shownAlert(&w.widget)->confirmButton();
    QTest::mouseClick(del, Qt::LeftButton, {}, del->rect().center());
    // Checked without waiting: the callback has to run within the press itself, and by then the
    // alert must have left the list of open routes.
    QVERIFY(!openWhenRun);
}

// A confirmation open across a switch shows its title and question in the new mode's ink.
void TestModal::alertTextsFollowAThemeSwitch()
{
    TThemeHost &host = TThemeHost::instance();
    // The theme host is shared by the whole process, so the test sets its starting mode instead of
    // relying on what ran before.
    host.setMode(TThemeMode::light);
    // Puts light mode back even when a check fails, since a failed check returns from the function
    // early.
    const auto restore = qScopeGuard([&host] { host.setMode(TThemeMode::light); });
    Window w;
    TAlertService::confirmArchive(ViewContext(&w.widget), [] {});
    TAlert *alert = TAlertService::shownAlert(&w.widget);
    QVERIFY(alert && alert->titleLabel() && alert->textLabel());
    // WindowText is the palette colour a QLabel draws plain text with, so this reads the ink the
    // user sees.
    const auto ink = [](QLabel *label) { return label->palette().color(QPalette::WindowText); };
    // A copy, not a reference, so it still holds the light values after the switch to dark.
    const TAlertTheme light = ViewContextX::theme().alertTheme;
    QCOMPARE(ink(alert->titleLabel()), light.titleStyle.color);

    host.setMode(TThemeMode::dark);
    const TAlertTheme dark = ViewContextX::theme().alertTheme;
    // If both modes had the same ink, the comparisons below would pass even for labels that never
    // changed. This check and the next one rule that out.
    QVERIFY(dark.titleStyle.color != light.titleStyle.color);
    QVERIFY(dark.contentStyle.color != light.contentStyle.color);
    // There is no polling here: the open alert must have its new colours when setMode returns.
    QCOMPARE(ink(alert->titleLabel()), dark.titleStyle.color);
    QCOMPARE(ink(alert->textLabel()), dark.contentStyle.color);
}

void TestModal::alertCancelRunsNothingAndShowReturnsAtOnce()
{
    Window w;
    int confirmed = 0;
    int cancelled = 0;
    bool resumed = false;
    auto run = [&]() -> QCoro::Task<> {
        // The arguments are the confirming button, the question, the title and then the cancelling
        // button.
        co_await TAlertService::show(ViewContext(&w.widget), {QStringLiteral("Yes"), [&] { ++confirmed; }},
                                     QStringLiteral("Are you sure you want to enable this permission?"),
                                     QStringLiteral("Confirm Enable"),
                                     AlertButton{QStringLiteral("No"), [&] { ++cancelled; }});
        resumed = true;
    };
    auto task = run();
    // The loop has not turned since run(), so awaiting an alert's show() does not wait for an
    // answer. The choice arrives only through the two callbacks.
    QVERIFY(resumed);
    TAlert *alert = TAlertService::shownAlert(&w.widget);
    QCOMPARE(*alert->cancelButton()->config().text, QStringLiteral("No"));
    QTest::mouseClick(alert->cancelButton(), Qt::LeftButton, {}, alert->cancelButton()->rect().center());
    QCOMPARE(cancelled, 1);
    QCOMPARE(confirmed, 0);

    // Escape closes without running anything.
    TAlertService::confirmRestore(ViewContext(&w.widget), [&] { ++confirmed; });
    // The key goes to the modal itself, so the result does not depend on whether the window is
    // active or which button has the focus.
    QTest::keyClick(openModal(&w.widget), Qt::Key_Escape);
    QTRY_VERIFY(!TAlertService::shownAlert(&w.widget));
    QCOMPARE(confirmed, 0);
}

void TestModal::alertSpacing_data()
{
    QTest::addColumn<QString>("icon");
    QTest::newRow("with an icon") << QStringLiteral("delete_forever_rounded");
    // An empty icon name leaves the icon out, and the title becomes the first item of the column.
    QTest::newRow("without an icon") << QString();
}

// Inset 12 and content padding 20 around the column, 20 under the text, the buttons, 15
// under them: no more room anywhere.
void TestModal::alertSpacing()
{
    QFETCH(QString, icon);
    Window w;
    // Both buttons get empty callbacks, since this test only measures the layout.
    TAlertService::show(ViewContext(&w.widget), {QStringLiteral("Yes"), {}},
                        QStringLiteral("Are you sure you want to disable this permission?"),
                        QStringLiteral("Confirm Disable"), AlertButton{QStringLiteral("No"), {}}, std::nullopt,
                        icon);
    TAlert *alert = TAlertService::shownAlert(&w.widget);
    QVERIFY(alert);
    QWidget *box = openModal(&w.widget)->box();
    QTRY_VERIFY(alert->confirmButton()->isVisible());
    QCOMPARE(bool(alert->iconWidget()), !icon.isEmpty());
    // Maps a widget's rectangle into the box's coordinates, so that it can be compared with the
    // box's own height whatever is nested in between.
    const auto inBox = [box](const QWidget *widget) {
        return QRect(widget->mapTo(box, QPoint(0, 0)), widget->size());
    };
    // The labels are told apart by their text. The question also ends in "this permission?", so it
    // is matched by its start.
    QLabel *title = nullptr;
    QLabel *text = nullptr;
    for (QLabel *l : alert->findChildren<QLabel *>()) {
        if (l->text() == QStringLiteral("Confirm Disable"))
            title = l;
        else if (l->text().startsWith(QStringLiteral("Are you sure")))
            text = l;
    }
    QVERIFY(title && text);
    // The top gap is measured from the first item of the column: the icon when there is one,
    // otherwise the title.
    const QRect first = inBox(alert->iconWidget() ? alert->iconWidget() : title);
    const QRect buttons = inBox(alert->confirmButton());
    // The inset of 12 and the padding of 20 put it at 32 from the top of the box.
    QCOMPARE(first.top(), 12 + 20);
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the - 1. With the text's last row at 119 and the buttons at 140, the gap is 140 - 119 - 1 =
    // 20.
    QCOMPARE(buttons.top() - inBox(text).bottom() - 1, 20);
    // The box is at least 250 high; what the alert does not fill stays below its buttons.
    QVERIFY(box->height() >= 250);
    // Above the least height the content alone decides, and exactly 15 + 12 = 27 is left under the
    // buttons. At the least height there may be more, so only the lower bound can be checked.
    if (box->height() > 250)
        QCOMPARE(box->height() - buttons.bottom() - 1, 15 + 12);
    else
        QVERIFY(box->height() - buttons.bottom() - 1 >= 15 + 12);
    // The label is exactly as high as its wrapped text needs at this width. A taller label would
    // hide extra room inside itself and still pass the check of the gap below it.
    QCOMPARE(inBox(text).height(), text->heightForWidth(text->width()));
}

void TestModal::twoQuickPressesRunTheCallbackOnce()
{
    // Declared before the window, so it exists before the alert opens and is destroyed after the
    // window.
    ManualScheduler clock;
    Window w;
    int deleted = 0;
    TAlertService::confirmDelete(ViewContext(&w.widget), [&] { ++deleted; });
    // The first press may destroy the button. The pointer then turns null and the second press is
    // skipped; if the button is still there, it is pressed again and must not run the callback a
    // second time.
    QPointer<TButton> del = TAlertService::shownAlert(&w.widget)->confirmButton();
    QTest::mouseClick(del, Qt::LeftButton, {}, del->rect().center());
    if (del)
        QTest::mouseClick(del, Qt::LeftButton, {}, del->rect().center());
    QCOMPARE(deleted, 1);
}

void TestModal::bodyLeavesTheBoxColourAndCorners()
{
    Window w;
    TModalService::show<int>(ViewContext(&w.widget),
                             [](const TModalContext<int> &) { return label(QStringLiteral("x")); });
    TModal *modal = openModal(&w.widget);
    // The scroll area's content must not paint the page colour over the rounded box.
    QVERIFY(!modal->scrollArea()->widget()->autoFillBackground());
    // The viewport and the widget inside it paint their backgrounds separately, so both have to be
    // off. QScrollArea::setWidget turns the fill on for its content, so the content needs it
    // turned off after being set.
    QVERIFY(!modal->scrollArea()->viewport()->autoFillBackground());
    modal->close();
}

void TestModal::fieldInTheBodyKeepsItsOwnColours()
{
    Window w;
    TModalService::show<int>(ViewContext(&w.widget), [](const TModalContext<int> &) {
        TTextField::Config config;
        config.label = QStringLiteral("Folder");
        config.labelPosition = TLabelPosition::aboveField;
        config.readOnly = true;
        return new TTextField(config);
    });
    TModal *modal = openModal(&w.widget);
    auto *field = modal->findChild<TTextField *>();
    QVERIFY(field);
    QTRY_VERIFY(field->isVisible());
    // The editor is transparent over the field's fill, in a dialog as on a page.
    const QImage box = field->decorator()->grab().toImage();
    // Two pixels are compared: one inside the editor, 4 from its right end, and one in the field's
    // fill, 4 from the left edge at half height. Equal colours mean that the editor adds none of
    // its own.
    const QRect editor = field->editor()->geometry();
    QCOMPARE(box.pixelColor(editor.right() - 4, editor.center().y()).name(),
             box.pixelColor(4, box.height() / 2).name());
    // The cause behind the matching pixels: a fully transparent base. A base that merely had the
    // same colour as the fill would pass the pixel check but not this one.
    QCOMPARE(field->editor()->palette().color(QPalette::Base).alpha(), 0);
    modal->close();
}

void TestModal::firstControlTakesTheKeyboard_data()
{
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<QStringList>("footer");
    QTest::addColumn<QString>("focused");
    QTest::newRow("a form's first field")
        << QStringList{"text:Name", "text:Code", "button:Save"} << QStringList{} << "Name";
    QTest::newRow("read-only field passed over")
        << QStringList{"readonly:Folder", "text:Name"} << QStringList{} << "Name";
    QTest::newRow("disabled field passed over")
        << QStringList{"disabled:Code", "text:Name"} << QStringList{} << "Name";
    // Counts as an input although it is not a text field, so it comes before the text field that
    // follows it.
    QTest::newRow("a date picker is an input")
        << QStringList{"date:Start", "text:Name"} << QStringList{} << "Start";
    // The field that asks for the keyboard wins over the one that comes first.
    QTest::newRow("a field taking it itself keeps it")
        << QStringList{"text:Name", "auto:Code"} << QStringList{} << "Code";
    // A read-only field does not count as an input. With no input left, the footer's first button
    // comes before the body's own "Browse".
    QTest::newRow("no input: the footer's first action")
        << QStringList{"readonly:Folder", "button:Browse"} << QStringList{"button:Cancel", "button:Send"}
        << "Cancel";
    // The header's close control is there too, but it is passed over in favour of the first
    // control of the body.
    QTest::newRow("no input, no footer: the first control")
        << QStringList{"button:One", "button:Two"} << QStringList{} << "One";
}

// Opened from the keyboard, a dialog is ready for typing: no press on its box first.
void TestModal::firstControlTakesTheKeyboard()
{
    QFETCH(QStringList, body);
    QFETCH(QStringList, footer);
    QFETCH(QString, focused);
    Window w;
    activate(&w.widget);
    TModalOptions options;
    options.title = QStringLiteral("Edit");
    options.showCloseButton = true;
    // Stays empty when the row names no footer, and an empty builder is passed to show() in that
    // case.
    TModalService::Builder<int> footerBuilder;
    if (!footer.isEmpty())
        footerBuilder = [footer](const TModalContext<int> &) { return controls(footer); };
    auto task = TModalService::show<int>(
        ViewContext(&w.widget), [body](const TModalContext<int> &) { return controls(body); }, options,
        footerBuilder);
    // Declared after the window and the task, so it runs before either is destroyed, on an early
    // return from a failed check too.
    const auto cleanup = qScopeGuard([&w] { closeDialogs(&w.widget); });
    QVERIFY(openModal(&w.widget));
    // The keyboard reaches the control only after the dialog has opened, so the focus is polled
    // rather than read once.
    QTRY_COMPARE(keyboardOwner(&w.widget), focused);
}

void TestModal::alertOpensOnCancel_data()
{
    QTest::addColumn<int>("preset");
    QTest::newRow("delete") << 0;
    QTest::newRow("restore") << 1;
    QTest::newRow("archive") << 2;
    QTest::newRow("own buttons") << 3;
}

// Return pressed once more by a hand still on the key that opened it must not confirm.
void TestModal::alertOpensOnCancel()
{
    QFETCH(int, preset);
    Window w;
    activate(&w.widget);
    int confirmed = 0;
    const ViewContext ctx(&w.widget);
    const auto onConfirm = [&confirmed] { ++confirmed; };
    if (preset == 0)
        TAlertService::confirmDelete(ctx, onConfirm);
    else if (preset == 1)
        TAlertService::confirmRestore(ctx, onConfirm);
    else if (preset == 2)
        TAlertService::confirmArchive(ctx, onConfirm);
    else
        TAlertService::show(ctx, {QStringLiteral("Yes"), onConfirm}, QStringLiteral("Enable?"),
                            QStringLiteral("Confirm Enable"), AlertButton{QStringLiteral("No"), {}});
    TAlert *alert = TAlertService::shownAlert(&w.widget);
    QVERIFY(alert);
    // The key below goes to whatever has the focus, so the alert's Cancel must have it first.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(alert->cancelButton()));
    // Return presses the focused button. On Cancel it closes the alert, even in the row whose
    // cancel callback is empty, and the counter stays at 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!TAlertService::shownAlert(&w.widget));
    QCOMPARE(confirmed, 0);
}

void TestModal::keyboardStaysInTheControls_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("persistent");
    QTest::addColumn<QString>("focused"); // after it, then after one Tab
    QTest::addColumn<QString>("afterTab");
    // The controls are Name, Two and Three in this order, and there is no close control. The test
    // starts on Two, so staying there makes the next Tab give Three; starting over at the top
    // would give Name.
    QTest::newRow("a press on the box's empty area") << "box" << false << "Two"
                                                     << "Three";
    QTest::newRow("a press on a persistent dialog's dimmed page") << "page" << true << "Two"
                                                                  << "Three";
    // Two can no longer hold the keyboard, so the one after it takes over. Three is the last
    // control, so the next Tab comes round to Name.
    QTest::newRow("the control hidden") << "hide" << false << "Three"
                                        << "Name";
    QTest::newRow("the control disabled") << "disable" << false << "Three"
                                          << "Name";
    QTest::newRow("the control rebuilt (gone)") << "delete" << false << "Three"
                                                << "Name";
}

// The keyboard leaves a dialog's controls while it is open: it lands on a control again
// (the same, else the one after or nearest it), never on the dialog's box, from where Tab
// started over at the top.
void TestModal::keyboardStaysInTheControls()
{
    QFETCH(QString, what);
    QFETCH(bool, persistent);
    QFETCH(QString, focused);
    QFETCH(QString, afterTab);
    Window w;
    activate(&w.widget);
    TModalOptions options;
    options.title = QStringLiteral("Edit");
    options.persistent = persistent;
    auto task = TModalService::show<int>(
        ViewContext(&w.widget),
        [](const TModalContext<int> &) {
            QWidget *body = controls({"text:Name", "button:Two", "button:Three"});
            // Room below the controls: the box's empty area.
            body->setMinimumHeight(400);
            return body;
        },
        options);
    const auto cleanup = qScopeGuard([&w] { closeDialogs(&w.widget); });
    TModal *modal = openModal(&w.widget);
    QVERIFY(modal);
    QTRY_COMPARE(keyboardOwner(&w.widget), QStringLiteral("Name"));
    QWidget *two = modal->findChild<TButton *>(QStringLiteral("Two"));
    QVERIFY(two);
    // Moves to the middle control. From there, keeping the place, going on to the next one and
    // falling back to the first all give different answers.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), two);

    if (what == QStringLiteral("box")) {
        QWidget *body = modal->body();
        // Five pixels above the lower edge of the body, which is at least 400 high, so the press
        // meets no control.
        click(body, QPoint(body->width() / 2, body->height() - 5));
    } else if (what == QStringLiteral("page")) {
        click(modal, QPoint(5, 5));
    } else if (what == QStringLiteral("hide")) {
        two->hide();
    } else if (what == QStringLiteral("disable")) {
        two->setEnabled(false);
    } else {
        // Deleted at once, without being hidden first, so the dialog has to cope with a focused
        // control that vanishes in one step.
        delete two;
    }
    // None of these actions may close the dialog. The keyboard would then be back on the page and
    // the checks below would mean nothing.
    QVERIFY(openModal(&w.widget));
    QTRY_COMPARE(keyboardOwner(&w.widget), focused);
    // Checked a second time once the loop has run, so that a later focus change cannot undo the
    // right answer unseen.
    QVERIFY(EventLoopIdle::wait({&w.widget}));
    QCOMPARE(keyboardOwner(&w.widget), focused);
    QVERIFY(QApplication::focusWidget() != modal);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(keyboardOwner(&w.widget), afterTab);
}

void TestModal::keyboardGoesBackToTheOpener_data()
{
    QTest::addColumn<QString>("closeBy");
    QTest::newRow("a result (Save)") << "result";
    QTest::newRow("its own Cancel") << "cancel";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("the close control") << "close control";
    QTest::newRow("a press outside") << "outside";
}

void TestModal::keyboardGoesBackToTheOpener()
{
    QFETCH(QString, closeBy);
    Window w;
    // The opener stands between two other buttons, so handing the keyboard to the first, the next
    // or the previous control of the page would be noticed.
    pageButton(QStringLiteral("Before"), &w.widget, {10, 10, 120, 36});
    TButton *opener = pageButton(QStringLiteral("Opener"), &w.widget, {10, 60, 120, 36});
    pageButton(QStringLiteral("After"), &w.widget, {10, 110, 120, 36});
    activate(&w.widget);
    opener->setFocus(Qt::TabFocusReason);
    // Makes sure the opener really has the keyboard before the dialog opens; without that there
    // would be nothing to give back.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(opener));
    TModalOptions options;
    options.title = QStringLiteral("Edit");
    options.showCloseButton = true;
    std::optional<std::optional<int>> result;
    auto run = [&]() -> QCoro::Task<> {
        result = co_await TModalService::show<int>(
            ViewContext(&w.widget),
            [](const TModalContext<int> &m) {
                // The Cancel button closes with no value, so the caller gets the same empty result
                // as from Escape or a press outside.
                return controls({"text:Name", "button:Cancel"}, [m] { m.close(); });
            },
            options);
    };
    auto task = run();
    const auto cleanup = qScopeGuard([&w] { closeDialogs(&w.widget); });
    TModal *modal = openModal(&w.widget);
    QVERIFY(modal);
    // Waits until the keyboard has left the opener. Otherwise Escape would be sent to the page,
    // and the final checks could pass without the focus ever having moved.
    QTRY_VERIFY(modal->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == modal);
    // Closes from outside the dialog with a value. The route takes a std::any, which holds an int
    // here to match show<int>.
    if (closeBy == QStringLiteral("result"))
        TModalService::openRoutes(&w.widget).last()->close(std::any(1));
    else if (closeBy == QStringLiteral("cancel"))
        QTest::keyClick(modal->findChild<TButton *>(QStringLiteral("Cancel")), Qt::Key_Return);
    else if (closeBy == QStringLiteral("escape"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else if (closeBy == QStringLiteral("close control"))
        click(modal->closeControl(), modal->closeControl()->rect().center());
    else
        click(modal, QPoint(5, 5));
    QTRY_VERIFY(result.has_value());
    // Compared without polling: by the time the caller has resumed, the keyboard must already be
    // back, so that code after the co_await can rely on it.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(opener));
    QVERIFY(EventLoopIdle::wait({&w.widget}));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(opener));
}

// A confirmation asked from inside a dialog leaves the keyboard in that dialog.
void TestModal::alertOverADialogHandsBackToTheDialog()
{
    Window w;
    TButton *opener = pageButton(QStringLiteral("Opener"), &w.widget, {10, 60, 120, 36});
    activate(&w.widget);
    opener->setFocus(Qt::TabFocusReason);
    auto task = TModalService::show<int>(ViewContext(&w.widget), [](const TModalContext<int> &) {
        return controls({"text:Name", "button:Delete"});
    });
    const auto cleanup = qScopeGuard([&w] { closeDialogs(&w.widget); });
    QTRY_COMPARE(keyboardOwner(&w.widget), QStringLiteral("Name"));
    // The exact widget with the focus, possibly an editor inside the field, so the later
    // comparison is stricter than one by name.
    QWidget *field = QApplication::focusWidget();
    TAlertService::confirmDelete(ViewContext(&w.widget), [] {});
    QTRY_COMPARE(QApplication::focusWidget(),
                 static_cast<QWidget *>(TAlertService::shownAlert(&w.widget)->cancelButton()));
    // Escape goes to the alert's button and closes only the alert. The dialog below stays open and
    // gets its own field back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!TAlertService::shownAlert(&w.widget));
    QCOMPARE(QApplication::focusWidget(), field);
    // The second Escape closes the dialog, and the keyboard goes one level further back, to the
    // page button that had it before.
    QTest::keyClick(field, Qt::Key_Escape);
    QTRY_VERIFY(!openModal(&w.widget));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(opener));
}

void TestModal::keyboardGoesToWhatTookTheOpenersPlace_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("rebuilt");
    QTest::addColumn<bool>("focusableAround");
    QTest::addColumn<QString>("focused");
    // A row built anew while its Edit dialog is open, or once the save lands after it
    // closed: its new button at the same spot.
    QTest::newRow("rebuilt while open") << "open" << true << false << "Rebuilt";
    QTest::newRow("rebuilt after closing") << "closed" << true << false << "Rebuilt";
    // An archived row: gone, and nothing in its place.
    QTest::newRow("gone, a table around it") << "closed" << false << true << "Rows";
    QTest::newRow("gone, nothing around takes it") << "closed" << false << false << "Sibling";
    QTest::newRow("gone while open, nothing around") << "open" << false << false << "Sibling";
    // The user went on before the row went: the keyboard stays where they took it.
    QTest::newRow("user went on first") << "moved on" << true << false << "After";
}

void TestModal::keyboardGoesToWhatTookTheOpenersPlace()
{
    QFETCH(QString, when);
    QFETCH(bool, rebuilt);
    QFETCH(bool, focusableAround);
    QFETCH(QString, focused);
    Window w;
    auto *rows = new QWidget(&w.widget);
    rows->setObjectName(QStringLiteral("Rows"));
    // With StrongFocus the container can take the keyboard itself and does so before the sibling
    // inside it. With NoFocus it cannot, and the sibling is next in line.
    rows->setFocusPolicy(focusableAround ? Qt::StrongFocus : Qt::NoFocus);
    rows->setGeometry(0, 0, 400, 300);
    rows->show();
    // Shared by the opener and the button that replaces it: the new button is recognised by
    // standing at the same spot.
    const QRect place(10, 60, 120, 36);
    QPointer<TButton> opener = pageButton(QStringLiteral("Opener"), rows, place);
    pageButton(QStringLiteral("Sibling"), rows, {10, 160, 120, 36});
    pageButton(QStringLiteral("After"), &w.widget, {10, 400, 120, 36});
    activate(&w.widget);
    opener->setFocus(Qt::TabFocusReason);
    auto task = TModalService::show<int>(ViewContext(&w.widget),
                                         [](const TModalContext<int> &) { return controls({"text:Name"}); });
    const auto cleanup = qScopeGuard([&w] { closeDialogs(&w.widget); });
    TModal *modal = openModal(&w.widget);
    QVERIFY(modal);
    QTRY_VERIFY(modal->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == modal);
    const auto replaceRow = [&] {
        // As a list drops a row: hidden first, deleted a turn later.
        opener->hide();
        // The deletion waits for the event loop. In the "open" rows close() is called before the
        // loop turns again, so at that moment the opener still exists but is hidden.
        opener->deleteLater();
        if (rebuilt)
            pageButton(QStringLiteral("Rebuilt"), rows, place);
    };
    // The row goes either before the dialog closes or after the keyboard has come back to the
    // opener. In the second case the focus is lost when no dialog is open any more, and it still
    // has to find its way.
    if (when == QStringLiteral("open"))
        replaceRow();
    TModalService::openRoutes(&w.widget).last()->close();
    QTRY_VERIFY(!openModal(&w.widget));
    if (when != QStringLiteral("open")) {
        // The opener must have the keyboard back before its row is removed, otherwise these rows
        // would test the same thing as the "open" ones.
        QTRY_COMPARE(keyboardOwner(&w.widget), QStringLiteral("Opener"));
        if (when == QStringLiteral("moved on"))
            w.widget.findChild<QWidget *>(QStringLiteral("After"))->setFocus(Qt::TabFocusReason);
        replaceRow();
    }
    // Waits for the real deletion, so the checks below see where the keyboard is once the old
    // button has gone and not merely been hidden.
    QTRY_VERIFY(!opener);
    QTRY_COMPARE(keyboardOwner(&w.widget), focused);
    QVERIFY(EventLoopIdle::wait({&w.widget}));
    QCOMPARE(keyboardOwner(&w.widget), focused);
}

// A list that narrows its window hides a row it has already taken out of the window: the
// keyboard's way back must not look for the row's place in a window it no longer sits in.
void TestModal::openerTakenOutOfTheWindow()
{
    Window w;
    auto *rows = new QWidget(&w.widget);
    rows->setObjectName(QStringLiteral("Rows"));
    rows->setGeometry(0, 0, 400, 300);
    rows->show();
    auto *row = new QWidget(rows);
    row->setGeometry(0, 50, 400, 60);
    row->show();
    // At (10, 10) in a row that starts at y 50, so at (10, 60) in the window. That place has a
    // meaning only while the row belongs to the window.
    QPointer<TButton> opener = pageButton(QStringLiteral("Opener"), row, {10, 10, 120, 36});
    pageButton(QStringLiteral("Sibling"), rows, {10, 160, 120, 36});
    activate(&w.widget);
    opener->setFocus(Qt::TabFocusReason);
    auto task = TModalService::show<int>(ViewContext(&w.widget),
                                         [](const TModalContext<int> &) { return controls({"text:Name"}); });
    const auto cleanup = qScopeGuard([&w] { closeDialogs(&w.widget); });
    QVERIFY(openModal(&w.widget));
    TModalService::openRoutes(&w.widget).last()->close();
    QTRY_VERIFY(!openModal(&w.widget));
    QTRY_COMPARE(keyboardOwner(&w.widget), QStringLiteral("Opener"));
    // A widget without a parent is deleted by nobody else, so the row needs an owner once it
    // leaves the window. Declared after w, it is destroyed before it.
    std::unique_ptr<QWidget> takenOut(row);
    // Makes the row a window of its own, together with the opener inside it.
    row->setParent(nullptr);
    row->show();
    // The opener is hidden while it sits in a different window from the one that had the dialog,
    // which is the moment this test is about.
    row->hide();
    // The row has left with the opener, so the keyboard goes to the button that remains in the
    // original window.
    QTRY_COMPARE(keyboardOwner(&w.widget), QStringLiteral("Sibling"));
}

// Supplies main() with a QApplication and runs the class. The include below it brings in the
// meta-object code, needed here because the Q_OBJECT class is declared in a source file and not in
// a header.
QTEST_MAIN(TestModal)
#include "tst_modal.moc"
