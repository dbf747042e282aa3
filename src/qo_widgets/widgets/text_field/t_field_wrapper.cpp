/*
 * Stacks a field and the views around it in one column without gaps; setParts replaces those views
 * while the field itself stays in the layout.
 */
#include "qo_widgets/widgets/text_field/t_field_wrapper.h"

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
    delete m_labelRow;
    delete m_gap;
    delete m_helper;
    delete m_errors;
    // With a label, the row goes to index 0 and the gap to 1, which pushes the field to 2; helper
    // and errors are appended below it.
    int index = 0;
    if (labelRow) {
        m_labelRow = labelRow;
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
