/*
 * Draws a box with a tick or a dash and an optional label, and turns left clicks and Space into
 * value changes. Both inputs end in toggle, which works out the next value, hands it to the shared
 * base and asks for a new layout and repaint. boxRect, sizeHint and paintEvent all build on
 * overhangOf and the same label font, so a change to one measure must be carried through all
 * three. The box is laid out unscaled and enlarged while painting.
 */
#include "qo_widgets/widgets/checkbox/t_checkbox.h"

#include "qo_widgets/configs/theme/t_widget_theme.h"
#include "qo_widgets/extensions/view_context_x.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr double kBox = 18; // the unscaled box with its compact density
constexpr double kGap = 8;
constexpr double kShadow = 3.5; // the focus shadow past the box: spread 1.5, blur 4

// Room on each side of the box for what is drawn past it: the box scaled up and its focus
// shadow. A widget cannot paint outside itself, so without it both were cut off.
double overhangOf(TInputSize size)
{
    // At scale 1.0 this is 25 / 2 - 9 = 3.5, rounded up to 4; at 1.3 it is 16.25 - 9 = 7.25,
    // rounded up to 8.
    return std::ceil((kBox + 2 * kShadow) * TCheckbox::scaleOf(size) / 2 - kBox / 2);
}
} // namespace

// The base gets the address of m_config before that member is constructed and just stores it;
// start reads it, so it has to wait for the body.
TCheckbox::TCheckbox(const Config &config, QWidget *parent) : TBooleanInput(&m_config, parent), m_config(config)
{
    start();
}

void TCheckbox::setConfig(const Config &config)
{
    // The base points at m_config, so the old settings must be copied before they are overwritten.
    const Config old = m_config;
    m_config = config;
    applyConfig(old);
}

double TCheckbox::scaleOf(TInputSize size)
{
    // Indexed by the enum's value, so TInputSize must stay within 0 to 3 and a new size needs an
    // entry here.
    static const double scales[] = {1.0, 1.1, 1.2, 1.3};
    return scales[int(size)];
}

double TCheckbox::labelFontSize(TInputSize size)
{
    return TInputSizeX::fieldFontSize(size);
}

Qt::CheckState TCheckbox::shownState() const
{
    // Without tristate an absent value is drawn as unchecked, which matches toggle treating it as
    // false.
    if (!value())
        return m_config.tristate ? Qt::PartiallyChecked : Qt::Unchecked;
    return *value() ? Qt::Checked : Qt::Unchecked;
}

QColor TCheckbox::borderColor() const
{
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    // Errors take precedence over focus, so a focused box with an error keeps the error colour.
    if (hasErrors())
        return scheme.error.color();
    if (isFocused())
        return scheme.primary.color();
    return scheme.outline;
}

void TCheckbox::toggle()
{
    if (m_config.disabled)
        return;
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    std::optional<bool> next;
    // The cycle runs absent, false, true and back to absent.
    if (m_config.tristate) {
        if (!value())
            next = false;
        else if (!*value())
            next = true;
        else
            next = std::nullopt;
    } else {
        // An absent value counts as false, so the first toggle gives true.
        next = !value().value_or(false);
    }
    notifyValueChanged(next);
    rebuild();
}

QRectF TCheckbox::boxRect() const
{
    const double overhang = overhangOf(size());
    // The row is as high as the box with its overhang or the label's line, whichever is greater.
    // At scale 1.0 with a 15 px label the row is 26 and the box sits at (4, 4).
    const double rowHeight = std::max(
        kBox + 2 * overhang,
        double(QFontMetrics(ViewContextX::font(this, labelFontSize(size()), QFont::Normal, 0.9)).height()));
    return {overhang, (rowHeight - kBox) / 2, kBox, kBox};
}

QRectF TCheckbox::paintedBoxRect() const
{
    const QRectF box = boxRect();
    // Grows about the centre, as the painter's transform does in paintEvent: at scale 1.2 the side
    // is 21.6.
    const double side = kBox * scaleOf(size());
    return {box.center().x() - side / 2, box.center().y() - side / 2, side, side};
}

QSize TCheckbox::sizeHint() const
{
    const QFont font = ViewContextX::font(this, labelFontSize(size()), QFont::Normal, 0.9);
    const QFontMetrics metrics(font);
    const double overhang = overhangOf(size());
    const int rowHeight = int(std::ceil(std::max(kBox + 2 * overhang, double(metrics.height()))));
    int width = int(kBox + 2 * overhang);
    // At scale 1.0 a 40 px label gives 26 + 8 + 40 + 2 = 76, the last 2 being spare room for the
    // text.
    if (m_config.label)
        width += int(kGap) + metrics.horizontalAdvance(*m_config.label) + 2;
    return withMessages({width, rowHeight});
}

void TCheckbox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    const TWidgetTheme &solid = ViewContextX::getWidgetTheme(this, TVariant::solid,
                                                             ViewContextX::theme(this).primary);
    const QRectF box = boxRect();
    const double scale = scaleOf(size());
    painter.save();
    // Moving the centre to the origin and back makes the box scale about its middle instead of the
    // widget's corner.
    painter.translate(box.center());
    painter.scale(scale, scale);
    painter.translate(-box.center());
    const QRectF inner = box.adjusted(1, 1, -1, -1);
    if (isFocused()) {
        QColor shadow = scheme.shadow.isValid() ? scheme.shadow : QColor(Qt::black);
        // Four translucent layers, largest first, overlap to be densest near the box. The
        // outermost reaches 1.5 + 4 * 0.5 = 3.5 past it, which is kShadow; a wider one would
        // exceed the reserved overhang.
        for (int i = 4; i > 0; --i) {
            shadow.setAlphaF(0.08);
            painter.setPen(Qt::NoPen);
            painter.setBrush(shadow);
            painter.drawRoundedRect(box.adjusted(-1.5 - i * 0.5, -1.5 - i * 0.5, 1.5 + i * 0.5, 1.5 + i * 0.5), 7,
                                    7);
        }
    }
    const Qt::CheckState state = shownState();
    const QColor border = borderColor();
    if (state == Qt::Unchecked) {
        painter.setPen(QPen(border, 2));
        painter.setBrush(Qt::NoBrush);
        // The inner box is 16 wide, so the corner radius is 7 * 16 / 40 + 2 = 4.8.
        painter.drawRoundedRect(inner, 7 * inner.width() / 40 + 2, 7 * inner.width() / 40 + 2);
    } else {
        // A filled box gets an outline just for errors; focus shows through its shadow alone.
        painter.setPen(hasErrors() ? QPen(border, 2) : Qt::NoPen);
        painter.setBrush(solid.background);
        painter.drawRoundedRect(inner, 7 * inner.width() / 40 + 2, 7 * inner.width() / 40 + 2);
        painter.setPen(QPen(solid.foreground, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (state == Qt::Checked) {
            QPainterPath mark;
            // The tick's points are fractions of the inner box, so they follow its size.
            mark.moveTo(inner.left() + inner.width() * 0.22, inner.top() + inner.height() * 0.52);
            mark.lineTo(inner.left() + inner.width() * 0.42, inner.top() + inner.height() * 0.72);
            mark.lineTo(inner.left() + inner.width() * 0.78, inner.top() + inner.height() * 0.30);
            painter.drawPath(mark);
        } else {
            painter.drawLine(QPointF(inner.left() + inner.width() * 0.25, inner.center().y()),
                             QPointF(inner.right() - inner.width() * 0.25, inner.center().y()));
        }
    }
    // Drops the scale, so the label and messages are drawn at their own font size.
    painter.restore();
    // The space above the box equals that below, so bottom plus top gives back the row height: 22
    // + 4 = 26.
    const int rowHeight = int(std::ceil(box.bottom() + box.top()));
    if (m_config.label) {
        painter.setFont(ViewContextX::font(this, labelFontSize(size()), QFont::Normal, 0.9));
        painter.setPen(scheme.onSurfaceVariant);
        const double left = box.right() + overhangOf(size()) + kGap;
        painter.drawText(QRectF(left, 0, width() - left, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         *m_config.label);
    }
    paintMessages(painter, rowHeight);
}

void TCheckbox::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the widget cancels the click; the label and the message lines count as
    // inside.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggle();
}

void TCheckbox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        toggle();
        return;
    }
    // Other keys go to the base class, which lets them travel on to the parent.
    QWidget::keyPressEvent(event);
}
