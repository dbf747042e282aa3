/*
 * Checks a push button from the outside: its default look, when a press counts, which callbacks
 * run, how it handles focus, loading and the active state, and how it animates. Tests that depend
 * on the gap between presses create a ManualScheduler and move its time forward themselves, so a
 * one second wait costs nothing. Tests of painted colours, layout width or keyboard focus place
 * the button on a Page and wait for its window first. The two press animation tests run in real
 * time through the event loop.
 */
#include "qo_widgets/base/t_motion.h"
#include "qo_widgets/configs/theme/color_x.h"
#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/tooltip/t_tooltip_controller.h"
#include "support/manual_scheduler.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVariantAnimation>
#include <QtTest>

namespace {
QColor pixel(QWidget *w, QPoint at)
{
    return w->grab().toImage().pixelColor(at);
}

// Compares channel by channel and leaves alpha out: with the default tolerance a difference of 3
// in red passes and 4 fails, even if green and blue match.
bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

void click(TButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

// A white page to grab buttons on.
struct Page
{
    QWidget widget;
    // Must stay below widget, because its initializer takes the address of that member. The widget
    // owns the layout.
    QHBoxLayout *layout = new QHBoxLayout(&widget);
    Page()
    {
        QPalette p;
        p.setColor(QPalette::Window, Qt::white);
        widget.setPalette(p);
        widget.setAutoFillBackground(true);
        widget.resize(400, 100);
    }
    // The page's widget owns the button, so the returned pointer is good as long as the Page lives
    // and must not be deleted by the test.
    TButton *add(const TButtonConfig &c)
    {
        auto *b = new TButton(c, &widget);
        layout->addWidget(b);
        return b;
    }
};
} // namespace

class TestButton : public QObject
{
    Q_OBJECT
private slots:
    void defaultLookIsSolidPrimaryLarge();
    void pressGuardOfOneSecond_data();
    void pressGuardOfOneSecond();
    void guardRunsOnTheMonotonicClock();
    void keysPressAFocusedButton_data();
    void keysPressAFocusedButton();
    void loadingSwallowsPressesAndRestartsTheWindow();
    void callbacksRunInOrder();
    void withoutCallbacksTheButtonIsDisabled();
    void heldOffButtonGetsTheKeyboardBack_data();
    void heldOffButtonGetsTheKeyboardBack();
    void blankTextShowsNoLabel();
    void infiniteMinWidthFillsTheRow();
    void activeFromTheParentShowsTheActiveLook();
    void pressShrinksAndGrowsBack();
    void instantPressEndsFullSize();
    void tooltipTakesTheBaseColour();
    void copyWithCarriesOnlyTheListedFields();
};

void TestButton::defaultLookIsSolidPrimaryLarge()
{
    Page page;
    TButtonConfig c;
    c.text = QStringLiteral("Save");
    c.onTap = [] {};
    TButton *b = page.add(c);
    page.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
    const TWidgetTheme theme = b->resolvedWidgetTheme();
    QCOMPARE(theme.variant, TVariant::solid);
    QVERIFY(theme.color == TPalettes::primary());
    QCOMPARE(b->height(), 38);
    const TButtonStyle style = b->resolvedButtonTheme().buttonStyle;
    QCOMPARE(style.fontSize, 13.0);
    QCOMPARE(style.fontWeight, QFont::Normal);
    // Four pixels in from the left at mid-height lies on the background, clear of the label's
    // strokes.
    QVERIFY(near(pixel(b, QPoint(4, b->height() / 2)), QColor(0x4A, 0xA3, 0xC6)));
}

void TestButton::pressGuardOfOneSecond_data()
{
    QTest::addColumn<QList<int>>("pressesAtMs");
    // Times count from the start of the test, not from the previous press. The limit is inclusive:
    // 1000 ms after an accepted press counts, 999 does not.
    QTest::addColumn<int>("runs");
    QTest::newRow("0.5 s apart") << QList<int>{0, 500} << 1;
    QTest::newRow("1.0 s apart") << QList<int>{0, 1000} << 2;
    QTest::newRow("0.999 s apart") << QList<int>{0, 999} << 1;
    // The ignored press at 900 does not move the window.
    QTest::newRow("ignored press keeps the window") << QList<int>{0, 900, 1000} << 2;
    QTest::newRow("three accepted") << QList<int>{0, 1000, 2000} << 3;
}

void TestButton::pressGuardOfOneSecond()
{
    QFETCH(QList<int>, pressesAtMs);
    QFETCH(int, runs);
    // Declared before the button so that it outlives it.
    ManualScheduler clock;
    int count = 0;
    TButtonConfig c;
    c.text = QStringLiteral("Go");
    c.onTap = [&] { ++count; };
    TButton b(c);
    b.show();
    int last = 0;
    for (int at : pressesAtMs) {
        // Turns absolute times into steps: 0, 900, 1000 advances by 0, 900 and 100.
        clock.advance(at - last);
        last = at;
        click(&b);
    }
    QCOMPARE(count, runs);
}

void TestButton::guardRunsOnTheMonotonicClock()
{
    // Real time barely moves here; only the monotonic clock decides.
    ManualScheduler clock;
    int count = 0;
    TButtonConfig c;
    c.onTap = [&] { ++count; };
    TButton b(c);
    b.show();
    click(&b);
    clock.advance(1000);
    click(&b);
    QCOMPARE(count, 2);
}

void TestButton::keysPressAFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("runs");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
    // Real keypad keys carry this modifier, so it must not be taken for a shortcut like Ctrl.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << 1;
    QTest::newRow("Ctrl+Return is not a press")
        << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
}

void TestButton::keysPressAFocusedButton()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, runs);
    ManualScheduler clock;
    Page page;
    int count = 0;
    TButtonConfig c;
    c.text = QStringLiteral("Save");
    c.onTap = [&] { ++count; };
    TButton *b = page.add(c);
    page.widget.show();
    // Qt gives keyboard focus only within an active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&page.widget));
    b->setFocus();
    QVERIFY(b->hasFocus());
    // Sent to whatever holds the focus, as a real key would be, and not straight to the button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QCOMPARE(count, runs);
}

// Two rules meet here. Presses are accepted at 0 and 2500 ms; the one at 1500 falls into the
// loading phase and restarts the window, and the one at 2000 is ignored without moving it, so 2500
// is exactly 1000 after the restart. This differs from an ignored press on an idle button, which
// leaves the window as it was.
void TestButton::loadingSwallowsPressesAndRestartsTheWindow()
{
    ManualScheduler clock;
    int pressed = 0;
    std::function<void()> stop;
    TButtonConfig c;
    c.text = QStringLiteral("Send");
    c.loadOnPress = true;
    c.onPressed = [&](const TButtonPressOptions &o) {
        ++pressed;
        // Kept so that the test can end the loading later, long after the callback has returned.
        stop = o.stopLoading;
    };
    TButton b(c);
    b.show();
    click(&b);
    QVERIFY(b.isLoading());
    QCOMPARE(b.shownLabel(), QStringLiteral("Loading..."));
    // Past the one second window, so it is the loading state alone that swallows the next press.
    clock.advance(1500);
    click(&b); // swallowed, but restarts the window
    QCOMPARE(pressed, 1);
    stop();
    QVERIFY(!b.isLoading());
    QCOMPARE(b.shownLabel(), QStringLiteral("Send"));
    clock.advance(500);
    click(&b); // within a second of the swallowed press
    QCOMPARE(pressed, 1);
    clock.advance(500);
    click(&b);
    QCOMPARE(pressed, 2);
}

void TestButton::callbacksRunInOrder()
{
    QStringList calls;
    TButtonConfig c;
    c.onChanged = [&](bool v) { calls << QStringLiteral("changed %1").arg(v); };
    c.onTap = [&] { calls << QStringLiteral("tap"); };
    c.onPressed = [&](const TButtonPressOptions &) { calls << QStringLiteral("pressed"); };
    TButton b(c);
    b.show();
    click(&b);
    // The button flips its own active state and hands the new value to onChanged before the other
    // two run. The extra parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    QCOMPARE(calls, (QStringList{QStringLiteral("changed 1"), QStringLiteral("tap"), QStringLiteral("pressed")}));
    QVERIFY(b.isActive());
    QVERIFY(b.states().testFlag(TControlState::selected));
}

void TestButton::withoutCallbacksTheButtonIsDisabled()
{
    Page page;
    TButtonConfig c;
    c.text = QStringLiteral("Nothing");
    TButton *b = page.add(c);
    page.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
    QVERIFY(!b->isEnabled());
    QVERIFY(b->states().testFlag(TControlState::disabled));
    click(b);
    // A press on a disabled button must not start the shrinking either.
    QCOMPARE(b->scale(), 1.0);
    // #4AA3C6 at alpha 102 over white.
    QVERIFY(near(pixel(b, QPoint(4, b->height() / 2)), QColor(183, 218, 232)));
}

void TestButton::heldOffButtonGetsTheKeyboardBack_data()
{
    QTest::addColumn<bool>("focusedBefore");
    QTest::addColumn<bool>("movedMeanwhile");
    QTest::addColumn<QString>("focusAfter");
    // While the button is held off, the focus sits on "next" both here and in the third row, yet
    // the outcome differs. The button therefore has to remember whether it held the focus; where
    // the focus is now does not tell.
    QTest::newRow("pressed with the keyboard") << true << false << "button";
    QTest::newRow("the user moved on meanwhile") << true << true << "last";
    QTest::newRow("the keyboard was elsewhere") << false << false << "next";
}

// A button whose action runs is held off (no callback), which makes Qt hand the keyboard
// to the next widget; once the action ends the keyboard is where the user left it.
void TestButton::heldOffButtonGetsTheKeyboardBack()
{
    QFETCH(bool, focusedBefore);
    QFETCH(bool, movedMeanwhile);
    QFETCH(QString, focusAfter);
    Page page;
    TButtonConfig c;
    c.text = QStringLiteral("Send");
    c.onTap = [] {};
    TButton *button = page.add(c);
    auto *next = new QLineEdit(&page.widget);
    next->setObjectName(QStringLiteral("next"));
    page.layout->addWidget(next);
    auto *last = new QLineEdit(&page.widget);
    last->setObjectName(QStringLiteral("last"));
    page.layout->addWidget(last);
    button->setObjectName(QStringLiteral("button"));
    page.widget.show();
    QVERIFY(QTest::qWaitForWindowActive(&page.widget));
    (focusedBefore ? static_cast<QWidget *>(button) : next)->setFocus();

    // Taking away the sole callback disables the button, and disabling makes Qt move the focus on.
    TButtonConfig held = c;
    held.onTap = nullptr;
    button->setConfig(held);
    QVERIFY(!button->hasFocus());
    if (movedMeanwhile)
        last->setFocus();
    button->setConfig(c);
    // Guards the dereference below: focusWidget() is null when nothing holds the focus.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
}

void TestButton::blankTextShowsNoLabel()
{
    TButtonConfig c;
    // Text made of spaces counts as no label. Loading must not bring in the "Loading..." text
    // then, or an icon button would change its width while it works.
    c.text = QStringLiteral("   ");
    c.icon = QStringLiteral("add");
    c.loadOnPress = true;
    c.onPressed = [](const TButtonPressOptions &) {};
    TButton b(c);
    b.show();
    QVERIFY(b.shownLabel().isEmpty());
    const int idleWidth = b.sizeHint().width();
    click(&b);
    QVERIFY(b.isLoading());
    QVERIFY(b.shownLabel().isEmpty());
    QCOMPARE(b.sizeHint().width(), idleWidth);
}

void TestButton::infiniteMinWidthFillsTheRow()
{
    Page page;
    TButtonConfig c;
    c.text = QStringLiteral("Wide");
    c.size = TButtonSize::lg().copyWith(std::nullopt, std::nullopt, TButtonSize::infinity);
    c.onTap = [] {};
    TButton *b = page.add(c);
    // Without this the layout's margins would take part of the 400 and the widths could not be
    // equal.
    page.layout->setContentsMargins(0, 0, 0, 0);
    page.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
    QCOMPARE(b->width(), page.widget.width());
}

void TestButton::activeFromTheParentShowsTheActiveLook()
{
    TButtonConfig c;
    c.type = TButtonType::tonal;
    c.icon = QStringLiteral("table_chart_rounded");
    c.activeIcon = QStringLiteral("grid_view_rounded");
    c.onTap = [] {};
    TButton b(c);
    QVERIFY(!b.isActive());
    QCOMPARE(b.shownIcon(), QStringLiteral("table_chart_rounded"));
    // Here the state comes in through the config without a click, unlike in callbacksRunInOrder,
    // and it has to reach the icon, the background and the state flags alike.
    c.active = true;
    b.setConfig(c);
    QVERIFY(b.isActive());
    QCOMPARE(b.shownIcon(), QStringLiteral("grid_view_rounded"));
    const TButtonStyle style = b.resolvedButtonTheme().buttonStyle;
    QCOMPARE(style.background.resolve(b.states()), b.resolvedWidgetTheme().hoverBackground);
    c.active = false;
    b.setConfig(c);
    QVERIFY(!b.states().testFlag(TControlState::selected));
}

void TestButton::pressShrinksAndGrowsBack()
{
    TButtonConfig c;
    c.onTap = [] {};
    TButton b(c);
    b.show();
    double smallest = 1.0;
    click(&b);
    // The macro evaluates this repeatedly while events run. Keeping the minimum means a dip seen
    // in one poll is not lost when the scale grows again.
    QTRY_VERIFY_WITH_TIMEOUT((smallest = std::min(smallest, b.scale())) < 0.95, 500);
    QTRY_COMPARE_WITH_TIMEOUT(b.scale(), 1.0, 1000);
}

// Tests and screenshots run the motion instantly; a pressed button still ends full size.
void TestButton::instantPressEndsFullSize()
{
    TMotion::setInstant(true);
    // The instant flag is global, and a failing check returns early from the test, so the guard
    // resets it on every way out.
    const auto motion = qScopeGuard([] { TMotion::setInstant(false); });
    TButtonConfig c;
    c.onTap = [] {};
    TButton b(c);
    b.show();
    click(&b);
    const auto running = [&b] {
        for (const QVariantAnimation *animation : b.findChildren<QVariantAnimation *>())
            if (animation->state() != QAbstractAnimation::Stopped)
                return true;
        return false;
    };
    // Even in instant mode an animation is still running right after the click; it ends once the
    // event loop turns, so the next line has to wait rather than check once.
    QVERIFY(running());
    QTRY_VERIFY(!running());
    QCOMPARE(b.scale(), 1.0);
}

void TestButton::tooltipTakesTheBaseColour()
{
    TButtonConfig c;
    c.icon = QStringLiteral("download_rounded");
    c.tooltip = QStringLiteral("Export");
    c.color = TPalettes::danger();
    c.onTap = [] {};
    TButton b(c);
    QVERIFY(b.tooltipController());
    QCOMPARE(b.tooltipController()->config().message, QStringLiteral("Export"));
    QVERIFY(b.tooltipController()->config().color == TPalettes::danger());
    // Dropping the message removes the controller too, so fetch the pointer again after a
    // setConfig instead of keeping it.
    c.tooltip.reset();
    b.setConfig(c);
    QVERIFY(!b.tooltipController());
}

void TestButton::copyWithCarriesOnlyTheListedFields()
{
    TButtonConfig c;
    c.text = QStringLiteral("A");
    c.widgetTheme = TWidgetTheme::from(false, TPalettes::info(), TVariant::tonal);
    c.activeIcon = QStringLiteral("x");
    c.onChanged = [](bool) {};
    c.onTap = [] {};
    const TButtonTheme theme = TButtonTheme::defaultTheme(TColorScheme::dark());
    // The given theme is stored in the copy, while widgetTheme, activeIcon and onChanged are left
    // behind. A caller that needs those must set them again on the copy.
    const TButtonConfig copy = TButtonExtension::copyWith(c, theme);
    QVERIFY(copy.buttonTheme.has_value());
    QCOMPARE(copy.text, c.text);
    QVERIFY(copy.onTap);
    QVERIFY(!copy.widgetTheme);
    QVERIFY(copy.activeIcon.isEmpty());
    QVERIFY(!copy.onChanged);
}

QTEST_MAIN(TestButton)
#include "tst_button.moc"
