/*
 * Turns a form into one grid row: a field yields its control, a nested form yields another
 * builder, and the control goes into a column with the field's span. Nesting recurses through the
 * constructor.
 */
#include "qo_widgets/widgets/form/t_form_builder.h"

#include "qo_widgets/widgets/form/t_form_base.h"
#include "qo_widgets/widgets/grid/t_grid_col.h"
#include "qo_widgets/widgets/grid/t_grid_row.h"

#include <QVBoxLayout>

TFormBuilder::TFormBuilder(TFormBase *form, QWidget *parent) : QWidget(parent), m_form(form)
{
    TGridRow::Config row;
    row.alignment = Qt::AlignLeft;
    row.crossAxisAlignment = Qt::AlignTop;
    for (const TFormField &field : form->allFields()) {
        QWidget *control = field.nestedForm() ? new TFormBuilder(field.nestedForm()) : field.build(nullptr);
        // A field with no builder gives null and takes no cell, so controls() can be shorter than
        // the field list.
        if (!control)
            continue;
        m_controls.append(control);
        QWidget *cell = control;
        // The gap sits on a wrapper, so controls() still holds the builder itself.
        if (qobject_cast<TFormBuilder *>(control)) {
            cell = new QWidget;
            auto *padded = new QVBoxLayout(cell);
            padded->setContentsMargins(0, 20, 0, 0);
            padded->addWidget(control);
        }
        row.children.append(new TGridCol(cell, field.gridSize()));
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TGridRow(row, this));
}
