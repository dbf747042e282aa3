/*
 * Filters a widget's events and reports its size when a resize changes it.
 */
#include "qo_widgets/widgets/tooltip/measure_size.h"

#include <QEvent>
#include <QWidget>

MeasureSize::MeasureSize(QWidget *child, std::function<void(QSize)> onChange)
    : QObject(child), m_onChange(std::move(onChange))
{
    child->installEventFilter(this);
}

bool MeasureSize::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        const QSize size = static_cast<QWidget *>(watched)->size();
        // The last size starts at 0 by 0, so a first resize to that is not reported.
        if (size != m_last) {
            m_last = size;
            if (m_onChange)
                m_onChange(size);
        }
    }
    return false;
}
