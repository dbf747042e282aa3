/*
 * Builds a panel of rows in a scroll area, sizes it from the rows and the window, and paints its
 * rounded surface and shadow. The widget is larger than the surface by shadowMargin on each side,
 * so sizes and positions are converted between the two. Panels deeper than level 1 place
 * themselves in the constructor; a level-1 panel waits for placeAt(). The pointer's entering and
 * leaving go to TSidebarOverlayController, which decides when to close.
 */
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay.h"

#include "qo_widgets/layouts/widgets/sidebar/overlay/t_overlay_entrance.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_shadow_painter.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay_controller.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay_item.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr double panelMaxWidth = 275;
constexpr double panelMinWidth = 180;
constexpr double rowEstimate = 44;
constexpr double paddingEstimate = 16;
constexpr double edge = 20;
} // namespace

TSidebarOverlay::TSidebarOverlay(const QList<TSidebarItem> &items, int level, const TSidebarTheme &theme,
                                 std::optional<QPointF> position, QWidget *window)
    : QWidget(window), m_level(level)
{
    setObjectName(QStringLiteral("sidebarOverlay"));
    setAttribute(Qt::WA_Hover);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(shadowMargin, shadowMargin, shadowMargin, shadowMargin);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A press on the flyout leaves the keyboard where it was: taken here, it went on to the
    // top bar's first control when the flyout closed.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    int widest = 0;
    for (const TSidebarItem &item : items) {
        auto *row = new TSidebarOverlayItem(item, level, theme, content);
        column->addWidget(row);
        m_rows.append(row);
        widest = std::max(widest, row->sizeHint().width());
    }
    scroll->setWidget(content);
    content->setAutoFillBackground(false); // setWidget turns it on: the surface shows through
    outer->addWidget(scroll);

    // A widest row of 120 gives 180; one of 400 gives 275, and the row then elides its label.
    const int width = int(std::clamp(double(widest), panelMinWidth, panelMaxWidth));
    const QSize windowSize = window ? window->size() : QSize(1280, 800);
    const int contentHeight = content->sizeHint().height();
    // At most 60% of the window, 480 in one 800 high; further rows are reached by scrolling.
    const int height = std::min(contentHeight, int(windowSize.height() * 0.6));
    resize(width + 2 * shadowMargin, height + 2 * shadowMargin);
    if (level > 1) {
        const QPointF at = nestedPosition(position, int(items.size()), QSizeF(windowSize));
        move(at.toPoint() - QPoint(shadowMargin, shadowMargin));
    }

    TOverlayEntrance::play(this);
}

void TSidebarOverlay::placeAt(const QPoint &topLeft)
{
    move(topLeft - QPoint(shadowMargin, shadowMargin));
}

// Works from estimates, the full 275 width and 44 per row, not the panel's real size. With a
// parent row at (800, 100) in a 1280 by 800 window, x 1079 would end at 1354, past 1260, so it
// flips to 521. Three rows count as 148 high from y 92, which fits.
QPointF TSidebarOverlay::nestedPosition(std::optional<QPointF> parentRow, int rowCount, const QSizeF &window)
{
    const QPointF p = parentRow.value_or(QPointF(200, 100));
    double x = p.x() + panelMaxWidth + 4;
    if (x + panelMaxWidth > window.width() - edge)
        x = p.x() - panelMaxWidth - 4;
    if (x < edge)
        x = edge;
    double y = p.y() - 8;
    const double h = rowCount * rowEstimate + paddingEstimate;
    if (y + h > window.height() - edge)
        y = window.height() - h - edge;
    // Tested last, so that a panel too tall for the window keeps its top rows in view.
    if (y < edge)
        y = edge;
    return {x, y};
}

void TSidebarOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow is painted in the margin, since a widget cannot paint outside its own rectangle.
    const QRectF surface = QRectF(rect()).adjusted(shadowMargin, shadowMargin, -shadowMargin, -shadowMargin);
    TShadowPainter::paintElevation(painter, surface, 8, 8, QColor(0, 0, 0, 90));
    QPainterPath path;
    path.addRoundedRect(surface, 8, 8);
    painter.fillPath(path, ViewContextX::colorScheme(this).surface);
}

// The shadow margin belongs to the widget, so the pointer there still counts as inside.
void TSidebarOverlay::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    TSidebarOverlayController::setMouseInArea(this, true);
}

void TSidebarOverlay::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    TSidebarOverlayController::setMouseInArea(this, false);
}
