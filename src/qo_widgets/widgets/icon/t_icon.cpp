/*
 * Paints a font glyph with optional background, ink and rotation, and turns a left click into a
 * callback. Painting reads everything from m_config, the hover and press flags and m_turns, so
 * event handlers only change those and call update(). setConfig() swaps the whole configuration
 * and starts a rotation when the resting angle differs. Angles are kept in whole turns and become
 * degrees only while painting.
 */
#include "qo_widgets/widgets/icon/t_icon.h"

#include "qo_widgets/base/t_motion.h"
#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_tap_keys.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/widgets/icon/t_icons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

TIcon::TIcon(const Config &config, QWidget *parent)
    : QWidget(parent), m_config(config), m_rotation(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Starts at the resting angle, so a freshly made icon does not animate.
    m_turns = targetTurns();
    connect(m_rotation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_turns = v.toDouble();
        update();
    });
    // Colours are looked up during painting, so a repaint is enough after a theme change.
    new TThemeWatcher(this, [this] { update(); });
    applyCursor();
}

TIcon *TIcon::close(std::function<void()> onTap, double size, std::optional<QMarginsF> padding, QWidget *parent)
{
    Config c;
    c.icon = QStringLiteral("cancel_outlined");
    c.size = size;
    c.padding = padding.value_or(QMarginsF(8, 8, 8, 8));
    c.onTap = std::move(onTap);
    c.toggled = false;
    c.borderRadius = 10;
    c.hoverType = TThemeType::error;
    return new TIcon(c, parent);
}

void TIcon::setConfig(const Config &config)
{
    const bool resize = config.size != m_config.size || config.padding != m_config.padding;
    // targetTurns() reads m_config, so it must run once before and once after the assignment
    // below. A changed toggle flag or changed rotation values both show up as a difference.
    const double before = targetTurns();
    m_config = config;
    // Without a hover type enterEvent() does not set the flag, so a leftover true would be stale.
    if (!m_config.hoverType)
        m_hovering = false;
    const double after = targetTurns();
    if (after != before) {
        m_rotation->stop();
        // QVariantAnimation rejects negative durations, hence the clamp to zero.
        m_rotation->setDuration(TMotion::durationMs(std::max(0, m_config.animationMs)));
        // Starts from the angle shown now, not the old target: an icon toggled back at 0.3 on its
        // way to 0.5 returns from 0.3 without a jump.
        m_rotation->setStartValue(m_turns);
        m_rotation->setEndValue(after);
        m_rotation->start();
    }
    applyCursor();
    if (resize)
        updateGeometry();
    update();
}

double TIcon::targetTurns() const
{
    if (!m_config.rotation)
        return 0;
    return m_config.toggled ? m_config.rotation->second : m_config.rotation->first;
}

void TIcon::applyCursor()
{
    if (m_config.onTap || m_config.hoverType)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

QColor TIcon::currentColor() const
{
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    QColor normal = m_config.color.value_or(scheme.onSurfaceVariant);
    // An invalid colour, whether configured or from the scheme, falls back to on-surface.
    if (!normal.isValid())
        normal = scheme.onSurface;
    if (m_hovering && m_config.hoverType)
        return TThemeTypeX::getColor(*m_config.hoverType, ViewContextX::theme(this)).color();
    return normal;
}

QSize TIcon::sizeHint() const
{
    const QMarginsF &p = m_config.padding;
    // Rounded up so that fractional sizes are not cut: size 20.5 with 8 on either side is 36.5,
    // giving 37.
    return QSize(int(std::ceil(m_config.size + p.left() + p.right())),
                 int(std::ceil(m_config.size + p.top() + p.bottom())));
}

void TIcon::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // Without a hover type nothing tracks the mouse.
    if (m_config.hoverType) {
        m_hovering = true;
        update();
    } else if (m_config.onTap) {
        // The ink in paintEvent() follows underMouse() rather than m_hovering, so only a repaint
        // is needed.
        update();
    }
}

void TIcon::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovering = false;
    m_pressed = false;
    update();
}

void TIcon::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps it from reaching the parent widget; without a callback it is
    // passed on as usual.
    if (event->button() == Qt::LeftButton && m_config.onTap) {
        m_pressed = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TIcon::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        update();
        // Releasing outside the icon cancels the tap, though the event is still consumed.
        if (rect().contains(event->position().toPoint()) && m_config.onTap) {
            const auto onTap = m_config.onTap; // the callback may replace the config
            onTap();
        }
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = rect();
    const double r = m_config.borderRadius;
    p.setPen(Qt::NoPen);
    if (m_config.backgroundColor) {
        p.setBrush(*m_config.backgroundColor);
        p.drawRoundedRect(box, r, r);
    }
    // m_pressed keeps the ink visible while the button is held, even if the pointer has moved off.
    if (m_config.onTap && (underMouse() || m_pressed)) {
        // Ink: a faint hover wash, a stronger one while pressed.
        QColor ink = ViewContextX::colorScheme(this).onSurface;
        ink.setAlpha(m_pressed ? 31 : 15);
        p.setBrush(ink);
        p.drawRoundedRect(box, r, r);
    }

    const QString glyph = TIcons::glyph(m_config.icon);
    // An unknown icon still shows its background and ink, but no glyph and no focus ring.
    if (glyph.isEmpty())
        return;
    const QRectF iconRect = box.marginsRemoved(m_config.padding);
    p.save();
    // With the origin at the icon's centre the glyph spins in place; 0.5 turns is 180 degrees.
    p.translate(iconRect.center());
    if (m_turns != 0)
        p.rotate(m_turns * 360.0);
    p.setFont(TFonts::iconFont(m_config.size));
    p.setPen(currentColor());
    const double s = m_config.size;
    p.drawText(QRectF(-s / 2, -s / 2, s, s), Qt::AlignCenter, glyph);
    p.restore();
    // Drawn after restore(), so the ring is neither shifted nor rotated with the glyph.
    if (hasFocus())
        TTapKeys::paintFocusRing(p, box, currentColor(), r);
}
