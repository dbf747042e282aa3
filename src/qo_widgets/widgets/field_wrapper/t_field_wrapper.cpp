/*
 * Stacks label row, gap, field, helper and errors in one column. setParts() either applies new
 * views at once or holds them while a mouse button is down; the application-wide event filter then
 * waits for the release and applies them from the event loop.
 */
#include "qo_widgets/widgets/field_wrapper/t_field_wrapper.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

TFieldWrapper::TFieldWrapper(QWidget *field, QWidget *parent) : QWidget(parent), m_field(field)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    field->setParent(this);
    m_layout->addWidget(field);
}

void TFieldWrapper::setParts(QWidget *labelRow, QWidget *helper, QWidget *errors)
{
    if (isVisible() && QGuiApplication::mouseButtons() != Qt::NoButton) {
        // Made after the wrapper was shown, outside its layout: hidden until applied.
        if (m_held) {
            // Only the latest set is kept; the earlier one was never shown and is deleted. The
            // filter is already installed in this case.
            delete m_heldLabelRow;
            delete m_heldHelper;
            delete m_heldErrors;
        } else {
            qApp->installEventFilter(this);
        }
        m_held = true;
        m_heldLabelRow = labelRow;
        m_heldHelper = helper;
        m_heldErrors = errors;
        return;
    }
    if (m_held) {
        // Newer views replace the held ones.
        m_held = false;
        qApp->removeEventFilter(this);
        delete m_heldLabelRow;
        delete m_heldHelper;
        delete m_heldErrors;
    }
    applyParts(labelRow, helper, errors);
}

bool TFieldWrapper::eventFilter(QObject *watched, QEvent *event)
{
    // Waits for the last button: with left and right both down, the first release changes nothing.
    if (m_held && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton) {
        qApp->removeEventFilter(this);
        // After the release has been delivered where it was aimed.
        QTimer::singleShot(0, this, &TFieldWrapper::applyHeldParts);
    }
    return QWidget::eventFilter(watched, event);
}

void TFieldWrapper::applyHeldParts()
{
    // A setParts() call between the release and this one may have applied newer views already.
    if (!m_held)
        return;
    m_held = false;
    applyParts(m_heldLabelRow, m_heldHelper, m_heldErrors);
}

void TFieldWrapper::applyParts(QWidget *labelRow, QWidget *helper, QWidget *errors)
{
    // The old views are deleted first, so each call needs new widgets: one already in place would
    // be destroyed before its insertion. The pointers become null by themselves, so a part that is
    // not given reads as null.
    delete m_labelRow;
    delete m_gap;
    delete m_helper;
    delete m_errors;
    int index = 0;
    if (labelRow) {
        m_labelRow = labelRow;
        // Label row and gap go in at 0 and 1, pushing the field to 2; without a label row the
        // field stays at 0.
        m_layout->insertWidget(index++, labelRow);
        m_gap = new QWidget(this);
        m_gap->setFixedHeight(8);
        m_layout->insertWidget(index++, m_gap);
    }
    m_layout->setAlignment(Qt::AlignTop);
    if (helper) {
        m_helper = helper;
        m_layout->addWidget(helper);
    }
    if (errors) {
        m_errors = errors;
        m_layout->addWidget(errors);
    }
}
