/*
 * Replaces the measures, geometry, hit testing and painting of scroll bars and leaves other
 * controls to the base style. subControlRect is the single source of geometry: the hit test and
 * the painting both ask it for their rectangles, so the handle that is seen and the one that
 * reacts move together. The colour is read from the current theme at each paint, so nothing has to
 * be updated here when the theme changes.
 */
#include "qo_widgets/helpers/t_scroll_bar_style.h"

#include "qo_widgets/helpers/appearance/t_theme_host.h"

#include <QPainter>
#include <QStyleOptionSlider>

TScrollBarStyle::TScrollBarStyle(QStyle *base) : QProxyStyle(base) {}

int TScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_ScrollBarExtent)
        return thickness;
    if (metric == PM_ScrollBarSliderMin)
        return minimumHandle;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int TScrollBarStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                               QStyleHintReturn *returnData) const
{
    // Zero turns off the context menu of scroll bars.
    if (hint == SH_ScrollBar_ContextMenu)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect TScrollBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                                      const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, sub, widget);
    const QRect track = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? track.width() : track.height();
    const int range = bar->maximum - bar->minimum;
    int handle = length;
    // The handle takes the visible share of the content: a track of 200 with range 300 and page
    // step 100 gives 200 * 100 / 400 = 50. The product is formed in 64 bits because long contents
    // could overflow an int. With no range the handle fills the track.
    if (range > 0)
        handle = std::max(minimumHandle, int(qint64(length) * bar->pageStep / (range + bar->pageStep)));
    // On a track shorter than the minimum handle this keeps length - handle, the room to move,
    // from going negative.
    handle = std::min(handle, length);
    // In the example above the handle can move 200 - 50 = 150, so position 150 of 0 to 300 starts
    // it at 75.
    const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - handle,
                                              bar->upsideDown);
    auto along = [&](int from, int size) {
        return horizontal ? QRect(track.left() + from, track.top(), size, track.height())
                          : QRect(track.left(), track.top() + from, track.width(), size);
    };
    switch (sub) {
    case SC_ScrollBarAddLine:
    // Empty rectangles leave no arrow buttons, and the whole length goes to the track.
    case SC_ScrollBarSubLine: return {};
    case SC_ScrollBarGroove: return track;
    case SC_ScrollBarSlider: return along(start, handle);
    case SC_ScrollBarSubPage: return along(0, start);
    // With the handle at 75 and 50 long, this part starts at 125 and is 75 long; the three parts
    // fill the track without gap or overlap.
    case SC_ScrollBarAddPage: return along(start + handle, length - start - handle);
    default: return QProxyStyle::subControlRect(control, option, sub, widget);
    }
}

QStyle::SubControl TScrollBarStyle::hitTestComplexControl(ComplexControl control,
                                                          const QStyleOptionComplex *option, const QPoint &pos,
                                                          const QWidget *widget) const
{
    if (control != CC_ScrollBar)
        return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
    for (SubControl sub : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
        if (subControlRect(control, option, sub, widget).contains(pos))
            return sub;
    }
    // Reached when the position lies outside the track.
    return SC_None;
}

void TScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                         QPainter *painter, const QWidget *widget) const
{
    if (control != CC_ScrollBar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const TColorScheme &scheme = TThemeHost::instance().current().colorScheme;
    const bool active = option->state & (State_MouseOver | State_Sunken);
    QColor handle = scheme.onSurfaceVariant;
    // The strongest value needs the handle itself to be pressed; pressing the track beside it
    // gives the same 140 as hovering.
    handle.setAlpha(option->activeSubControls & SC_ScrollBarSlider && (option->state & State_Sunken) ? 190
                    : active                                                                         ? 140
                                                                                                     : 90);
    // The inset affects only the painting: a bar 8 wide shows a handle 4 wide, while the full
    // width still takes the mouse.
    const QRect slider = subControlRect(control, option, SC_ScrollBarSlider, widget).adjusted(2, 2, -2, -2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(handle);
    // Half the shorter side rounds the ends fully, for example radius 2 on a handle 4 wide.
    const double radius = std::min(slider.width(), slider.height()) / 2.0;
    painter->drawRoundedRect(QRectF(slider), radius, radius);
    painter->restore();
}
