/*
 * Shows the state of an endless list below its rows, as text in a label with a hand-drawn arc
 * beside it. The controller is found through TListScope from the widget's place in the tree, so
 * bind() runs in the constructor and again on each show. Its stateChanged signal leads to
 * refresh(), which picks the mode, and paintEvent() draws the arc from that mode.
 */
#include "qo_widgets/widgets/list/t_list_infinite_footer.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/list/t_list_controller_base.h"
#include "qo_widgets/widgets/list/t_list_scope.h"

#include <QLabel>
#include <QPainter>

TListInfiniteFooter::TListInfiniteFooter(QWidget *parent) : QWidget(parent), m_label(new QLabel(this))
{
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(ViewContextX::font(this, 14, QFont::Normal));
    bind();
}

QSize TListInfiniteFooter::sizeHint() const
{
    return QSize(200, 40);
}

void TListInfiniteFooter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    bind();
}

void TListInfiniteFooter::bind()
{
    TListControllerBase *controller = TListScope::maybeOf(this);
    if (controller == m_controller) {
        refresh();
        return;
    }
    // Without this, a footer moved to another list would still refresh on the old controller's
    // signals.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (m_controller)
        connect(m_controller, &TListControllerBase::stateChanged, this, &TListInfiniteFooter::refresh);
    refresh();
}

void TListInfiniteFooter::refresh()
{
    Mode mode = Mode::gap;
    // An empty list that is loading stays in gap mode, and so does a single page with nothing
    // after it.
    if (m_controller && !m_controller->isEmpty() && m_controller->isLoading())
        mode = Mode::loading;
    else if (m_controller && m_controller->paging().page >= 2 && !m_controller->paging().hasMoreItems)
        mode = Mode::end;
    m_mode = mode;
    m_label->setText(mode == Mode::loading ? QStringLiteral("Loading...")
                     : mode == Mode::end   ? QStringLiteral("No more items to display.")
                                           : QString());
    m_label->setGeometry(rect().adjusted(mode == Mode::loading ? 28 : 0, 0, 0, 0));
    update();
}

void TListInfiniteFooter::paintEvent(QPaintEvent *)
{
    // A resize does not run refresh(), so the label takes its place from the current size here.
    m_label->setGeometry(rect().adjusted(m_mode == Mode::loading ? 28 : 0, 0, 0, 0));
    if (m_mode != Mode::loading)
        return;
    // A small progress circle left of the centred text.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    const int textWidth = m_label->fontMetrics().horizontalAdvance(m_label->text());
    // With width 300 and text 60 wide, the label centres its text at x 134 and the circle spans
    // 106 to 126, which leaves a gap of 8.
    const QRectF circle((width() + 28 - textWidth) / 2.0 - 28, (height() - 20) / 2.0, 20, 20);
    p.setPen(QPen(scheme.primary.color(), 2.5));
    // Qt counts angles in sixteenths of a degree: three quarters of a circle, clockwise from the
    // top.
    p.drawArc(circle.adjusted(2, 2, -2, -2), 90 * 16, -270 * 16);
}
