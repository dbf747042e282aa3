#include "qo_widgets/mixins/t_popup_overlay.h"

#include "qo_widgets/mixins/popup_position_delegate.h"

#include <QMouseEvent>

#include <cmath>

TPopupOverlay::TPopupOverlay(Mode mode, TPopupAlignment alignment, QWidget *panel,
                             std::function<void()> onBarrierTap)
    : m_mode(mode), m_alignment(alignment), m_panel(panel), m_onBarrierTap(std::move(onBarrierTap))
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    if (panel)
        panel->setParent(this);
}

void TPopupOverlay::relayout(const TPopupLayoutInfo &layout)
{
    setGeometry(QRect(QPoint(0, 0), layout.screenSize.toSize()));
    if (!m_panel)
        return;
    QSizeF hint = m_panel->sizeHint();
    if (m_panel->hasHeightForWidth()) {
        const double w = layout.constraints.constrain(hint).width();
        hint = QSizeF(w, m_panel->heightForWidth(int(w)));
    }
    const QSizeF size = layout.constraints.constrain(hint);
    QPointF pos;
    if (m_mode == Mode::anchored) {
        pos = PopupPositionDelegate(layout, m_alignment, 8).getPositionForChild(layout.screenSize, size);
    } else {
        // Alignment on the -1..1 scale of the free space.
        const double freeW = layout.screenSize.width() - size.width();
        const double freeH = layout.screenSize.height() - size.height();
        pos = QPointF(freeW / 2 * (1 + layout.alignment.x()), freeH / 2 * (1 + layout.alignment.y()));
    }
    m_panel->setGeometry(QRect(QPoint(int(std::lround(pos.x())), int(std::lround(pos.y()))), size.toSize()));
    m_panel->show();
}

void TPopupOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // A press inside the panel that no control there took (padding, a row that acts on
    // release) comes up to the barrier too; only a press outside closes.
    if (m_panel && m_panel->isVisible() && m_panel->geometry().contains(event->position().toPoint()))
        return;
    if (m_onBarrierTap) {
        const auto onTap = m_onBarrierTap;
        onTap();
    }
}
