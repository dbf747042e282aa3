/*
 * Swaps the content widget whenever the hover flag flips; the flag is set before rebuild(), which
 * hands it to the builder.
 */
#include "qo_widgets/widgets/hoverable/t_hoverable.h"

#include <QVBoxLayout>

THoverable::THoverable(Builder builder, QWidget *parent)
    : QWidget(parent), m_builder(std::move(builder)), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::PointingHandCursor);
    rebuild();
}

void THoverable::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (!m_hovering) {
        m_hovering = true;
        rebuild();
    }
}

void THoverable::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_hovering) {
        m_hovering = false;
        rebuild();
    }
}

void THoverable::rebuild()
{
    // deleteLater() lets handlers of the old content still on the stack finish; hiding it removes
    // it from view meanwhile. An empty builder leaves no content.
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = m_builder ? m_builder(this, m_hovering) : nullptr;
    if (m_content)
        m_layout->addWidget(m_content);
}
