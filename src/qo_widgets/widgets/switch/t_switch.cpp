#include "qo_widgets/widgets/switch/t_switch.h"

#include "qo_widgets/configs/theme/t_widget_theme.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_tap_keys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TSwitch::TSwitch(const Config &config, QWidget *parent) : TBooleanInput(&m_config, parent), m_config(config)
{
    setFocusPolicy(Qt::TabFocus); // a tap does not take focus
    start();
}

void TSwitch::setConfig(const Config &config)
{
    const Config old = m_config;
    m_config = config;
    applyConfig(old);
}

QSize TSwitch::trackSize(TInputSize size)
{
    static const QSize sizes[] = {{26, 16}, {36, 22}, {42, 25}, {52, 32}};
    return sizes[int(size)];
}

double TSwitch::scaleOf(TInputSize size)
{
    static const double scales[] = {0.5, 0.7, 0.8, 1.0};
    return scales[int(size)];
}

void TSwitch::toggle()
{
    if (m_config.disabled)
        return;
    notifyValueChanged(!isOn());
    rebuild();
}

QSize TSwitch::sizeHint() const
{
    return withMessages(trackSize(size()));
}

void TSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity());
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    const TWidgetTheme &solid = ViewContextX::getWidgetTheme(this, TVariant::solid,
                                                             ViewContextX::theme(this).primary);
    const QSizeF box = trackSize(size());
    // Focus shows as a ring along the box's edge, the track drawn smaller inside it: the
    // control has no room past its box, and the scaled track fills the box.
    const bool ring = isFocused();
    const double inset = ring ? 3 : 0;
    const double scale = scaleOf(size())
                         * std::min((box.width() - 2 * inset) / box.width(),
                                    (box.height() - 2 * inset) / box.height());
    // The full-size track (52 x 32) drawn scaled around the box's centre.
    const QSizeF full(52, 32);
    painter.save();
    painter.translate(box.width() / 2, box.height() / 2);
    painter.scale(scale, scale);
    const QRectF track(-full.width() / 2, -full.height() / 2, full.width(), full.height());
    painter.setPen(QPen(scheme.outlineVariant, 0.1));
    painter.setBrush(isOn() ? solid.background : scheme.surfaceContainerHighest);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double thumb = isOn() ? 24 : 16;
    const double cx = isOn() ? track.right() - 16 : track.left() + 16;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(cx, 0), thumb / 2, thumb / 2);
    painter.restore();
    if (ring) {
        painter.setPen(QPen(scheme.primary.color(), 2));
        painter.setBrush(Qt::NoBrush);
        const QRectF edge = QRectF(QPointF(0, 0), box).adjusted(1, 1, -1, -1);
        painter.drawRoundedRect(edge, edge.height() / 2, edge.height() / 2);
    }
    painter.setOpacity(1);
    paintMessages(painter, int(box.height()));
}

void TSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggle();
}

void TSwitch::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter as well as Space: a focused switch is pressed as a button is.
    if (TTapKeys::activates(event)) {
        toggle();
        return;
    }
    QWidget::keyPressEvent(event);
}
