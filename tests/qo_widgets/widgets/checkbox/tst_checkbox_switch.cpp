/*
 * Drives TCheckbox and TSwitch by mouse and keyboard and checks the values they report, the room
 * they ask for and how they show focus. Both hold an optional bool, so a value can be absent as
 * well as true or false. Tests of values and sizes can do with a lone control, while those about
 * focus put two controls in one window, wait until it is active, and compare pictures grabbed
 * without and with focus. Where focus or layout changes through the event loop, the checks wait
 * for it instead of looking once.
 */
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/checkbox/t_checkbox.h"
#include "qo_widgets/widgets/switch/t_switch.h"

#include <QHBoxLayout>
#include <QtTest>

using Flag = std::optional<bool>;
// The data tables carry these types in QVariant, so they are declared before the first addColumn.
Q_DECLARE_METATYPE(Flag)
Q_DECLARE_METATYPE(QList<Flag>)
Q_DECLARE_METATYPE(TInputSize)

namespace {
// A null point means the default of 5,5. QPoint(0, 0) is null as well, so the very corner cannot
// be asked for.
void tap(QWidget *w, QPoint at = {})
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? QPoint(5, 5) : at);
}
} // namespace

class TestCheckboxSwitch : public QObject
{
    Q_OBJECT
private slots:
    void checkboxCycles_data();
    void checkboxCycles();
    void labelTapTogglesAndFocuses();
    void spaceToggles();
    void checkboxSizes();
    void focusShowsAroundTheWholeBox_data();
    void focusShowsAroundTheWholeBox();
    void labelRoomFollowsTheWindowWidth();
    void switchTogglesUnlessDisabled();
    void switchSize();
    void switchServesTheKeyboard_data();
    void switchServesTheKeyboard();
};

void TestCheckboxSwitch::checkboxCycles_data()
{
    QTest::addColumn<bool>("tristate");
    QTest::addColumn<Flag>("start");
    QTest::addColumn<QList<Flag>>("taps");
    // Three states go round as absent, false, true, absent. With two states an absent value counts
    // as unchecked, so the first tap gives true and absent never comes back.
    QTest::newRow("three states from undecided") << true << Flag() << QList<Flag>{false, true, Flag()};
    QTest::newRow("two states from absent") << false << Flag() << QList<Flag>{true, false, true};
    QTest::newRow("two states from checked") << false << Flag(true) << QList<Flag>{false, true};
}

void TestCheckboxSwitch::checkboxCycles()
{
    QFETCH(bool, tristate);
    QFETCH(Flag, start);
    QFETCH(QList<Flag>, taps);
    QList<Flag> reported;
    TCheckbox::Config c;
    c.tristate = tristate;
    c.value = start;
    c.onValueChanged = [&](const Flag &v) { reported.append(v); };
    TCheckbox box(c);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // An absent value looks partially checked only when three states are allowed; otherwise it is
    // drawn as unchecked.
    QCOMPARE(box.shownState(),
             start ? (*start ? Qt::Checked : Qt::Unchecked) : (tristate ? Qt::PartiallyChecked : Qt::Unchecked));
    // The expected list also sets the number of taps, one for each value.
    for (int i = 0; i < taps.size(); ++i)
        tap(&box);
    QCOMPARE(reported, taps);
}

void TestCheckboxSwitch::labelTapTogglesAndFocuses()
{
    TCheckbox::Config c;
    c.label = QStringLiteral("Send ?");
    TCheckbox box(c);
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Four pixels from the right edge is over the label, far from the box itself.
    tap(&box, QPoint(box.width() - 4, 8));
    QCOMPARE(box.value(), Flag(true));
    // Focus may arrive a little after the click, so this waits; the border colour below is that of
    // the focused state and must be read afterwards.
    QTRY_VERIFY(box.isFocused());
    QCOMPARE(box.borderColor(), ViewContextX::colorScheme(&box).primary.color());
    QCOMPARE(box.accessibleName(), QStringLiteral("Send ?"));
}

void TestCheckboxSwitch::spaceToggles()
{
    TCheckbox box;
    TSwitch toggle;
    // Neither control is shown: the key goes straight to the widget, and from an absent value one
    // press gives true.
    QTest::keyClick(&box, Qt::Key_Space);
    QTest::keyClick(&toggle, Qt::Key_Space);
    QCOMPARE(box.value(), Flag(true));
    QCOMPARE(toggle.value(), Flag(true));
}

void TestCheckboxSwitch::checkboxSizes()
{
    TCheckbox box;
    QCOMPARE(box.size(), TInputSize::md);
    QCOMPARE(TCheckbox::scaleOf(box.size()), 1.2);
    QCOMPARE(TCheckbox::labelFontSize(box.size()), 14.0);
}

void TestCheckboxSwitch::focusShowsAroundTheWholeBox_data()
{
    QTest::addColumn<TInputSize>("size");
    QTest::addColumn<bool>("checked");
    QTest::newRow("xs checked") << TInputSize::xs << true;
    QTest::newRow("sm checked") << TInputSize::sm << true;
    QTest::newRow("sm unchecked") << TInputSize::sm << false;
    QTest::newRow("md checked") << TInputSize::md << true;
    QTest::newRow("lg checked") << TInputSize::lg << true;
}

// The box scaled by its size and the shadow it carries while focused lie inside the
// control, so neither is cut off; a ticked box shows its focus by the shadow alone.
void TestCheckboxSwitch::focusShowsAroundTheWholeBox()
{
    QFETCH(TInputSize, size);
    QFETCH(bool, checked);
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    TCheckbox::Config c;
    c.size = size;
    c.value = checked;
    c.label = QStringLiteral("Send ?");
    auto *box = new TCheckbox(c, &window);
    // Gives the focus another place to be, so the first box can be grabbed without it while the
    // window stays active.
    auto *other = new TCheckbox(TCheckbox::Config(), &window);
    row->addWidget(box);
    row->addWidget(other);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const QRectF painted = box->paintedBoxRect();
    // The shadow grows with the box: at md, scale 1.2, it reaches 3.5 * 1.2 = 4.2 on each side.
    const double shadow = 3.5 * TCheckbox::scaleOf(size);
    QVERIFY2(QRectF(box->rect()).contains(painted.adjusted(-shadow, -shadow, shadow, shadow)),
             qPrintable(QStringLiteral("box and shadow %1,%2 %3x%4 in %5x%6")
                            .arg(painted.x() - shadow)
                            .arg(painted.y() - shadow)
                            .arg(painted.width() + 2 * shadow)
                            .arg(painted.height() + 2 * shadow)
                            .arg(box->width())
                            .arg(box->height())));

    other->setFocus();
    QTRY_VERIFY(!box->isFocused());
    // Both pictures are taken of the same box in the same window, so what differs between them
    // comes from the focus.
    const QImage unfocused = box->grab().toImage();
    box->setFocus();
    QTRY_VERIFY(box->isFocused());
    const QImage focused = box->grab().toImage();
    QCOMPARE(focused.size(), unfocused.size());
    // Pixels past the box that change: the shadow as drawn.
    int shadowPixels = 0;
    // Rounded outwards, so pixels the box covers only in part belong to it and are not counted as
    // shadow.
    const QRect inside = painted.toAlignedRect();
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (!inside.contains(x, y) && focused.pixel(x, y) != unfocused.pixel(x, y))
                ++shadowPixels;
    // Asks for more changed pixels than the box is wide, so a few stray ones do not pass for a
    // shadow.
    QVERIFY2(shadowPixels > int(painted.width()), qPrintable(QString::number(shadowPixels)));
}

// A narrow window draws the label 1.2 times its size; the layout gives it that room, and
// takes it back once the window is wide again.
void TestCheckboxSwitch::labelRoomFollowsTheWindowWidth()
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    TCheckbox::Config c;
    c.label = QStringLiteral("Send to the work order");
    auto *box = new TCheckbox(c, &window);
    row->addWidget(box);
    // The stretch takes up the spare width, so the box stays as wide as its hint and its width
    // shows what it asks for.
    row->addStretch();
    window.resize(1280, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int wide = box->width();
    QCOMPARE(wide, box->sizeHint().width());
    window.resize(420, 200);
    // The layout reacts to the resize through the event loop, so the new width is waited for.
    QTRY_VERIFY(box->width() > wide);
    QCOMPARE(box->width(), box->sizeHint().width());
    window.resize(1280, 200);
    QTRY_COMPARE(box->width(), wide);
}

void TestCheckboxSwitch::switchTogglesUnlessDisabled()
{
    QList<Flag> reported;
    TSwitch::Config c;
    c.onValueChanged = [&](const Flag &v) { reported.append(v); };
    TSwitch toggle(c);
    toggle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toggle));
    tap(&toggle);
    tap(&toggle);
    QCOMPARE(reported, (QList<Flag>{true, false}));
    c.disabled = true;
    toggle.setConfig(c);
    tap(&toggle);
    // The third tap falls on a disabled switch and must leave the two earlier reports as they
    // were.
    QCOMPARE(reported.size(), 2);
    QCOMPARE(toggle.opacity(), 0.6);
}

void TestCheckboxSwitch::switchSize()
{
    TSwitch::Config c;
    c.size = TInputSize::sm;
    TSwitch toggle(c);
    // switchServesTheKeyboard relies on the same width of 36 for sm when it scans a picture of the
    // switch.
    QCOMPARE(toggle.sizeHint(), QSize(36, 22));
    QCOMPARE(TSwitch::scaleOf(TInputSize::sm), 0.7);
}

void TestCheckboxSwitch::switchServesTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

// Reached with Tab, a switch shows that it has the keyboard within its own box, and is
// turned by Space, Return or Enter as a focused button is pressed.
void TestCheckboxSwitch::switchServesTheKeyboard()
{
    QFETCH(int, key);
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    // Stands first in the window, so that one Tab from it leads to the switch.
    auto *before = new TCheckbox(TCheckbox::Config(), &window);
    QList<Flag> reported;
    TSwitch::Config c;
    c.size = TInputSize::sm;
    c.onValueChanged = [&](const Flag &v) { reported.append(v); };
    auto *toggle = new TSwitch(c, &window);
    row->addWidget(before);
    row->addWidget(toggle);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());
    const QImage unfocused = toggle->grab().toImage();
    // Sent to the window, which answers Tab by moving the focus on to the next control.
    QTest::keyClick(&window, Qt::Key_Tab);
    QTRY_VERIFY(toggle->isFocused());
    const QImage focused = toggle->grab().toImage();
    QCOMPARE(focused.width(), 36);
    // The edge of the box, outside the track as drawn without focus, changes.
    int changed = 0;
    // Scans the single pixel row at y = 1, near the top edge. More than half of the 36 pixels must
    // change, so at least 19.
    for (int x = 0; x < focused.width(); ++x)
        if (focused.pixel(x, 1) != unfocused.pixel(x, 1))
            ++changed;
    QVERIFY2(changed > focused.width() / 2, qPrintable(QString::number(changed)));

    QTest::keyClick(toggle, Qt::Key(key));
    QCOMPARE(reported, QList<Flag>{true});
    QTest::keyClick(toggle, Qt::Key(key));
    QCOMPARE(reported, (QList<Flag>{true, false}));
    c.disabled = true;
    toggle->setConfig(c);
    // Once disabled, the switch may still be sent the key but must report nothing, so the count
    // stays at 2.
    QTest::keyClick(toggle, Qt::Key(key));
    QCOMPARE(reported.size(), 2);
}

QTEST_MAIN(TestCheckboxSwitch)
#include "tst_checkbox_switch.moc"
