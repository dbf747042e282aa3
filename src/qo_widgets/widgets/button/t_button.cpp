/*
 * Runs one push button from a configuration that its parent replaces whole. The constructor and
 * setConfig both end in applyConfig, which derives the enabled state, size policy, tooltip and
 * icon change, while the look is resolved afresh for size queries and painting. A click by mouse
 * or key reaches handlePress through the clicked signal, which filters repeats and then runs the
 * callbacks. Three animations, each made on first need, feed paintEvent a number: press scale,
 * spinner angle and icon progress.
 */
#include "qo_widgets/widgets/button/t_button.h"

#include "qo_widgets/base/t_motion.h"
#include "qo_widgets/base/t_scheduler.h"
#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/extensions/string_x.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/widgets/icon/t_icons.h"
#include "qo_widgets/widgets/tooltip/t_tooltip_controller.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

TButton::TButton(const Config &config, QWidget *parent) : QAbstractButton(parent), m_config(config)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &TButton::handlePress);
    new TThemeWatcher(this, [this] {
        updateGeometry();
        update();
    });
    // Seeding m_lastIcon before applyConfig makes its comparison find no change, so the first icon
    // appears at full size instead of scaling in. m_active comes first because shownIcon reads it.
    m_active = config.active;
    m_selected = m_active;
    m_lastIcon = shownIcon();
    applyConfig(nullptr);
}

TButton::~TButton() = default;

// Acts on active only when it differs from the previous configuration, not from the current state.
// If the user toggled the button on and the parent sends false again, as before, the button stays
// on.
void TButton::setConfig(const Config &config)
{
    const Config old = m_config;
    m_config = config;
    if (config.active != old.active)
        setActive(config.active);
    applyConfig(&old);
}

void TButton::applyConfig(const Config *old)
{
    const bool enable = m_config.hasCallback();
    // A button held off while its action runs (a send, a save) keeps the keyboard's place:
    // a user who pressed it with Return finds the keyboard on it again afterwards.
    const bool handsFocus = !enable && isEnabled() && window()->focusWidget() == this;
    // This and handsFocus must be worked out before setEnabled, which changes isEnabled and can
    // make Qt move the focus away.
    const bool reenabled = enable && !isEnabled();
    setEnabled(enable);
    if (handsFocus) {
        m_handedFocus = true;
        m_focusHandedTo = window()->focusWidget();
    } else if (reenabled && m_handedFocus) {
        // Focus comes back only if it still rests where it went on disabling; if the user has
        // since moved elsewhere, the button leaves it there.
        m_handedFocus = false;
        if (isVisible() && window()->focusWidget() == m_focusHandedTo.data())
            setFocus(Qt::OtherFocusReason);
        m_focusHandedTo = nullptr;
    }
    setSizePolicy(resolvedSize().fillsWidth() ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);

    if (m_config.tooltip) {
        if (!m_tooltip)
            m_tooltip = new TTooltipController(this);
        m_tooltip->setMessage(*m_config.tooltip);
        m_tooltip->setColor(resolvedButtonTheme().baseTheme.color);
    } else if (m_tooltip) {
        delete m_tooltip;
        m_tooltip = nullptr;
    }

    const QString icon = shownIcon();
    if (icon != m_lastIcon) {
        // The old icon scales out while the new one scales in.
        m_previousIcon = m_lastIcon;
        m_lastIcon = icon;
        if (!m_iconSwitch) {
            m_iconSwitch = new QVariantAnimation(this);
            m_iconSwitch->setStartValue(0.0);
            m_iconSwitch->setEndValue(1.0);
            connect(m_iconSwitch, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                m_iconSwitchT = v.toDouble();
                update();
            });
            connect(m_iconSwitch, &QVariantAnimation::finished, this, [this] { m_previousIcon.clear(); });
        }
        // Stopping midway does not emit finished, so the m_previousIcon just stored survives the
        // restart. The progress is zeroed so that no paint uses the old run's value.
        m_iconSwitch->stop();
        m_iconSwitch->setDuration(TMotion::durationMs(std::max(0, m_config.animationDurationMs)));
        m_iconSwitchT = 0;
        m_iconSwitch->start();
    }
    if (!old || old->text != m_config.text || old->icon != m_config.icon || old->size != m_config.size)
        updateGeometry();
    update();
}

void TButton::setActive(bool active)
{
    m_active = active;
    m_selected = active;
    setDown(false);
}

TButtonSize TButton::resolvedSize() const
{
    if (m_config.size)
        return *m_config.size;
    if (m_config.buttonTheme)
        return m_config.buttonTheme->size;
    return ViewContextX::theme(this).buttonTheme.size;
}

TWidgetTheme TButton::resolvedWidgetTheme() const
{
    if (m_config.widgetTheme)
        return *m_config.widgetTheme;
    if (m_config.buttonTheme)
        return m_config.buttonTheme->baseTheme;
    std::optional<TSwatch> color = m_config.color;
    if (m_active && m_config.activeColor)
        color = m_config.activeColor;
    std::optional<TVariant> variant;
    if (m_config.type)
        variant = TButtonTypeX::colorType(*m_config.type);
    return ViewContextX::theme(this).buttonTheme.baseTheme.rebuild(color, variant);
}

// A complete buttonTheme wins over widgetTheme, colour and type. An explicit size still counts
// through resolvedSize, so the icon and gap can follow m_config.size while padding and fonts
// follow the given theme.
TButtonTheme TButton::resolvedButtonTheme() const
{
    if (m_config.buttonTheme)
        return *m_config.buttonTheme;
    return ViewContextX::theme(this).buttonTheme.copyWith(resolvedWidgetTheme(), std::nullopt, resolvedSize());
}

QString TButton::shownIcon() const
{
    if (m_active && !m_config.activeIcon.isEmpty())
        return m_config.activeIcon;
    return m_config.icon;
}

// A button with blank text stays without a label while loading, so an icon button shows the
// spinner alone and does not grow by loadingText.
QString TButton::shownLabel() const
{
    if (StringX::isNullOrBlank(m_config.text))
        return {};
    return m_loading ? m_config.loadingText : *m_config.text;
}

TControlStates TButton::states() const
{
    TControlStates s;
    if (!isEnabled())
        s |= TControlState::disabled;
    if (m_hovered)
        s |= TControlState::hovered;
    if (isDown() || m_selected)
        s |= TControlState::pressed;
    if (m_selected)
        s |= TControlState::selected;
    if (hasFocus())
        s |= TControlState::focused;
    return s;
}

void TButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    // A desktop user presses a focused button with Return as well as Space.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key is swallowed here, so repeats neither click nor reach the base class. After
        // click() only the event is touched, since a callback may have deleted the button.
        if (!event->isAutoRepeat() && isEnabled())
            click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// Runs onChanged, onTap and onPressed in that order, as far as they are set. The guard counts from
// the last press that got past it: after one at 0 ms, a press at 900 is refused and one at 1000
// passes. Instant motion switches the guard off.
void TButton::handlePress()
{
    // The guard runs on a monotonic clock: a wall clock set back never locks the button.
    const qint64 now = TScheduler::instance().nowMs();
    if (m_lastPressMs && now - *m_lastPressMs < pressGuardMs && !TMotion::instant())
        return;
    // Stored before the loading check, so a press ignored during loading still starts a new guard
    // window.
    m_lastPressMs = now;
    if (m_loading || !m_config.hasCallback())
        return;

    playPressAnimation();
    QPointer<TButton> self(this);
    // Callbacks may replace the configuration or delete the button.
    const Config config = m_config;
    if (config.onChanged) {
        const bool value = !m_active;
        setActive(value);
        update();
        config.onChanged(value);
        if (!self)
            return;
    }
    if (config.onTap) {
        config.onTap();
        if (!self)
            return;
    }
    if (config.onPressed) {
        // Loading has to start before the callback: a handler that finishes at once calls
        // stopLoading inside it, and the spinner would otherwise start afterwards and stay. The
        // QPointer lets stopLoading be kept and called after the button is gone.
        if (config.loadOnPress)
            setLoading(true);
        config.onPressed(TButtonPressOptions{[self] {
            if (self)
                self->setLoading(false);
        }});
    }
}

void TButton::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    if (loading) {
        if (!m_spinner) {
            m_spinner = new QVariantAnimation(this);
            m_spinner->setStartValue(0.0);
            m_spinner->setEndValue(360.0);
            m_spinner->setDuration(1000);
            m_spinner->setLoopCount(-1);
            connect(m_spinner, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                m_spinAngle = v.toDouble();
                update();
            });
        }
        m_spinner->start();
    } else if (m_spinner) {
        m_spinner->stop();
    }
    // The spinner takes an icon's space and loadingText replaces the label, so the size hint can
    // change in both directions.
    updateGeometry();
    update();
}

void TButton::playPressAnimation()
{
    if (!m_press) {
        // Down and back up in one run: an animation started again from its own finished
        // signal is lost when it is as short as instant motion makes it.
        m_press = new QVariantAnimation(this);
        m_press->setStartValue(0.0);
        m_press->setEndValue(1.0);
        m_press->setDuration(TMotion::durationMs(200));
        connect(m_press, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            const double t = v.toDouble();
            // Ease-out on the way down, ease-in on the way back.
            const double depth = t <= 0.5 ? QEasingCurve(QEasingCurve::OutCubic).valueForProgress(2 * t)
                                          : QEasingCurve(QEasingCurve::InCubic).valueForProgress(2 - 2 * t);
            // At t 0.25 the depth is 0.875 and the scale 0.9125; at 0.5 the scale is 0.9. At t 1
            // the depth is 0, so the scale ends at exactly 1 and paintEvent skips its transform.
            m_scale = 1.0 - 0.1 * depth;
            update();
        });
    }
    // start() does nothing on a running animation, so without the stop a second press would not
    // play from the top.
    m_press->stop();
    m_press->start();
}

QFont TButton::labelFont() const
{
    const TButtonStyle style = resolvedButtonTheme().buttonStyle;
    return ViewContextX::font(this, style.fontSize, style.fontWeight, style.letterSpacing);
}

// While loading, the spinner takes the icon's square even on a button without an icon. The gap
// counts only between the two: icon 20, gap 8 and a label 50 wide give 78.
QSizeF TButton::contentSize() const
{
    const TButtonSize size = resolvedSize();
    const bool hasIcon = m_loading || !shownIcon().isEmpty();
    const QString label = shownLabel();
    double w = hasIcon ? size.icon : 0;
    double h = hasIcon ? size.icon : 0;
    if (!label.isEmpty()) {
        const QFontMetricsF fm(labelFont());
        w += (hasIcon ? size.gap : 0) + fm.horizontalAdvance(label);
        h = std::max(h, fm.height());
    }
    return {w, h};
}

QSize TButton::sizeHint() const
{
    const TButtonStyle style = resolvedButtonTheme().buttonStyle;
    const QSizeF content = contentSize();
    const double w = content.width() + 2 * style.hPadding;
    // An infinite minimum width becomes 0 here, as it could not be turned into an integer.
    const double minW = std::isinf(style.minW) ? 0 : style.minW;
    return QSize(int(std::ceil(std::max(minW, w))),
                 int(std::ceil(std::max(style.minH, content.height() + 2 * style.vPadding))));
}

QSize TButton::minimumSizeHint() const
{
    return sizeHint();
}

void TButton::paintEvent(QPaintEvent *)
{
    const TButtonTheme theme = resolvedButtonTheme();
    const TButtonStyle &style = theme.buttonStyle;
    const TButtonSize size = resolvedSize();
    const TControlStates s = states();

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (m_scale != 1.0) {
        const QPointF c = QRectF(rect()).center();
        p.translate(c);
        p.scale(m_scale, m_scale);
        p.translate(-c);
    }

    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = style.shape.path(box);
    p.fillPath(shape, style.background.resolve(s));
    if (const auto border = style.border.resolve(s)) {
        p.setPen(QPen(*border, 1));
        p.drawPath(shape);
    }
    if (hasFocus() && !(s & TControlState::disabled)) {
        // In the label's own colour: a fainter ring is lost on a tinted or outlined button.
        p.setPen(QPen(style.foreground.resolve(s), 1, Qt::DotLine));
        p.drawPath(style.shape.path(box.adjusted(2, 2, -2, -2)));
    }

    const QColor fg = style.foreground.resolve(s);
    const QColor iconColor = style.iconColor.resolve(s);
    const QString label = shownLabel();
    const QSizeF content = contentSize();
    const QRectF inner = QRectF(rect()).adjusted(style.hPadding, style.vPadding, -style.hPadding, -style.vPadding);
    // Content that fits is centred; wider content starts at the left edge of the padded area. With
    // 60 of room and 78 of content the offset from the centre is 30, not 39.
    double x = inner.center().x() - std::min(content.width(), inner.width()) / 2;
    const double cy = QRectF(rect()).center().y();

    if (m_loading) {
        const double d = size.icon;
        const QRectF arc(x + 1, cy - d / 2 + 1, d - 2, d - 2);
        p.setPen(QPen(fg, 2, Qt::SolidLine, Qt::RoundCap));
        // drawArc counts sixteenths of a degree anticlockwise, so the minus turns the
        // three-quarter arc clockwise. The arc is inset by 1 to keep its pen, 2 wide, in the icon
        // square.
        p.drawArc(arc, int(-m_spinAngle * 16), 270 * 16);
        x += d + (label.isEmpty() ? 0 : size.gap);
    } else if (!shownIcon().isEmpty()) {
        const double d = size.icon;
        const QRectF iconBox(x, cy - d / 2, d, d);
        p.setFont(TFonts::iconFont(d));
        p.setPen(iconColor);
        auto drawIcon = [&](const QString &name, double scale) {
            if (scale <= 0)
                return;
            p.save();
            p.translate(iconBox.center());
            p.scale(scale, scale);
            p.drawText(QRectF(-d / 2, -d / 2, d, d), Qt::AlignCenter, TIcons::glyph(name));
            p.restore();
        };
        // At progress 0.25 the old icon is drawn at 0.75 and the new one at 0.25. With no previous
        // icon the new one is drawn at full size at once.
        if (!m_previousIcon.isEmpty() && m_iconSwitchT < 1.0)
            drawIcon(m_previousIcon, 1.0 - m_iconSwitchT);
        drawIcon(shownIcon(), m_previousIcon.isEmpty() ? 1.0 : m_iconSwitchT);
        x += d + (label.isEmpty() ? 0 : size.gap);
    }
    if (!label.isEmpty()) {
        p.setFont(labelFont());
        p.setPen(fg);
        const QRectF textRect(x, inner.top(), inner.right() - x, inner.height());
        // The extra 1 leaves room for rounding, so a label that just fits is not shortened.
        const QString shown = QFontMetricsF(p.font()).elidedText(label, Qt::ElideRight, textRect.width() + 1);
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
}
