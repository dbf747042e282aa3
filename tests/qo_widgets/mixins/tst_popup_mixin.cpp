/*
 * Opens a popup from a small test field in a shown window and checks where its panel lands, what
 * closes it and what happens when its target moves or is deleted. The field supplies the content
 * and the size limits, while the mixin builds an overlay that is a child of the window and holds
 * the panel. Tests go through showPopup, hidePopup and togglePopup, then inspect the overlay, its
 * panel or the open state. The tooltip test covers the same tie between target and popup with a
 * manual clock.
 */
#include "qo_widgets/mixins/t_popup_mixin.h"
#include "qo_widgets/mixins/t_popup_overlay.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/overlay/t_overlay_layer.h"
#include "qo_widgets/widgets/tooltip/t_tooltip_controller.h"
#include "support/manual_scheduler.h"
#include "support/widgets/hover_events.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {
// A field with a calendar-like popup of 300 x 200 below it.
class Field : public QWidget, public TPopupMixin
{
public:
    // QWidget is the first base, so it is already built when the mixin receives this. StrongFocus
    // lets the field take the keyboard, which the focus test depends on.
    explicit Field(QWidget *parent) : QWidget(parent), TPopupMixin(this) { setFocusPolicy(Qt::StrongFocus); }
    QWidget *getContentWidget(QWidget *parent) override
    {
        auto *content = new QLabel(QStringLiteral("content"), parent);
        // keyboardLeavingCloses finds the content by this name and moves the focus to it, which
        // the focus policy below permits.
        content->setObjectName(QStringLiteral("content"));
        content->setFocusPolicy(Qt::StrongFocus);
        content->setFixedSize(300, 200);
        return content;
    }
    double contentMaxWidth() const override { return 425; }
    double contentMaxHeight() const override { return 360; }
};

struct Fixture
{
    QWidget window;
    Field *field;
    explicit Fixture(int width = 900, QRect fieldRect = QRect(100, 100, 200, 30))
    {
        window.resize(width, 700);
        field = new Field(&window);
        field->setGeometry(fieldRect);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QWidget *panel() const
    {
        // Gives null when there is no overlay or it is of another type, so callers check the
        // result or open the popup first.
        auto *overlay = dynamic_cast<TPopupOverlay *>(field->overlayChild());
        return overlay ? overlay->panel() : nullptr;
    }
};
} // namespace

class TestPopupMixin : public QObject
{
    Q_OBJECT
private slots:
    void opensBelowItsTarget();
    void showAndHideAreIdempotent();
    void closeIconAndOutsideTapClose();
    void narrowWindowCentresNearTheTop();
    void followsTheTarget();
    void targetGoneTakesThePopupAlong();
    void keyboardLeavingCloses_data();
    void keyboardLeavingCloses();
};

void TestPopupMixin::opensBelowItsTarget()
{
    Fixture f;
    f.field->showPopup();
    QVERIFY(f.field->isPopupOpen());
    QWidget *panel = f.panel();
    QVERIFY(panel);
    // The field's bottom edge is at 100 + 30 = 130, and a gap of 8 puts the panel at 138, flush
    // with the field's left edge.
    QCOMPARE(panel->pos(), QPoint(100, 138));
    QVERIFY(panel->width() <= 425 && panel->height() <= 360);
    // The overlay hangs on the window and not on the field, whose small area would clip it.
    QCOMPARE(f.field->overlayChild()->parentWidget(), &f.window);
    QVERIFY(TOverlayLayer::of(&f.window)->entries().contains(f.field->overlayChild()));
}

void TestPopupMixin::showAndHideAreIdempotent()
{
    Fixture f;
    f.field->showPopup();
    QWidget *child = f.field->overlayChild();
    f.field->showPopup();
    // A second show keeps the existing overlay instead of building a new one.
    QCOMPARE(f.field->overlayChild(), child);
    f.field->hidePopup();
    f.field->hidePopup();
    QVERIFY(!f.field->isPopupOpen());
    f.field->togglePopup();
    QVERIFY(f.field->isPopupOpen());
    f.field->togglePopup();
    QVERIFY(!f.field->isPopupOpen());
}

void TestPopupMixin::closeIconAndOutsideTapClose()
{
    Fixture f;
    f.field->showPopup();
    auto *close = f.field->popupContentBox()->findChild<TIcon *>();
    QVERIFY(close);
    QCOMPARE(close->config().icon, QStringLiteral("cancel_outlined"));
    QCOMPARE(close->config().padding, QMarginsF(5, 5, 5, 5));
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!f.field->isPopupOpen());

    f.field->showPopup();
    // The panel starts at (100, 138) and is at most 425 x 360, so it ends by (525, 498) and the
    // click at (800, 600) hits the overlay outside it.
    QTest::mouseClick(f.field->overlayChild(), Qt::LeftButton, {}, QPoint(800, 600));
    QVERIFY(!f.field->isPopupOpen());
}

void TestPopupMixin::narrowWindowCentresNearTheTop()
{
    Fixture f(500, QRect(300, 400, 150, 30));
    f.field->showPopup();
    auto *overlay = dynamic_cast<TPopupOverlay *>(f.field->overlayChild());
    QCOMPARE(overlay->mode(), TPopupOverlay::Mode::centred);
    QWidget *panel = overlay->panel();
    QCOMPARE(panel->geometry().center().x(), f.window.rect().center().x());
    // 5 % of the free height down from the top.
    QVERIFY(std::abs(panel->y() - (700 - panel->height()) * 0.05) <= 1);
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 690));
    QVERIFY(!f.field->isPopupOpen());
}

void TestPopupMixin::followsTheTarget()
{
    Fixture f;
    f.field->showPopup();
    f.field->move(400, 300);
    // The new position is 300 + 30 + 8 = 338. The wait lets the event loop run until the panel has
    // followed.
    QTRY_COMPARE(f.panel()->pos(), QPoint(400, 338));
    f.window.resize(900, 400); // no longer fits below: above
    // The content alone is 200 high, so below it would reach at least 338 + 200 = 538 in a window
    // of 400. The panel's height is read anew on each try, since it may change with the window.
    QTRY_COMPARE(f.panel()->y(), 300 - 8 - f.panel()->height());
}

void TestPopupMixin::targetGoneTakesThePopupAlong()
{
    ManualScheduler clock;
    QWidget window;
    window.resize(600, 400);
    auto *target = new QWidget(&window);
    target->setGeometry(100, 100, 80, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *tooltip = new TTooltipController(target, {.message = QStringLiteral("Hello")});
    hoverEnter(target);
    clock.advance(100);
    // A QPointer turns null when the bubble is destroyed, so it can still be asked after the
    // target is gone.
    QPointer<QWidget> bubble = tooltip->bubble();
    QVERIFY(bubble);
    delete target;
    // The bubble must be out of sight as soon as the target is deleted, but its own destruction
    // may wait for the event loop, hence the retry below.
    QVERIFY(bubble.isNull() || !bubble->isVisible());
    QTRY_VERIFY(bubble.isNull());
    clock.advance(1000); // pending checks of the gone tooltip are dropped
}

QTEST_MAIN(TestPopupMixin)
#include "tst_popup_mixin.moc"

void TestPopupMixin::keyboardLeavingCloses_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("open");
    QTest::newRow("Tab to the next field") << QStringLiteral("next") << false;
    QTest::newRow("into the popup") << QStringLiteral("content") << true;
    QTest::newRow("the window loses the keyboard") << QString() << true;
}

// Keys that take the focus away from the field and its popup close the popup; the popup
// taking the keyboard itself, or the window losing it, does not.
void TestPopupMixin::keyboardLeavingCloses()
{
    QFETCH(QString, to);
    QFETCH(bool, open);
    Fixture f;
    auto *next = new QLineEdit(&f.window);
    next->setObjectName(QStringLiteral("next"));
    next->setGeometry(400, 100, 100, 30);
    // A child added to a window that is already shown stays hidden until it is shown itself, and a
    // hidden widget cannot take the focus.
    next->show();
    f.window.activateWindow();
    // hasFocus is true only in the active window, so the focus steps below depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.field->setFocus();
    QTRY_VERIFY(f.field->hasFocus());
    f.field->showPopup();
    QVERIFY(f.field->isPopupOpen());
    if (to.isEmpty()) {
        // Leaves no widget with the focus, which stands in for the window losing the keyboard.
        f.field->clearFocus();
    } else {
        // The popup has to be open before this search, because its content exists only as part of
        // the overlay under the window.
        QWidget *target = f.window.findChild<QWidget *>(to);
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(target->hasFocus());
    }
    QCOMPARE(f.field->isPopupOpen(), open);
}
