/*
 * Walks a form's fields to gather messages and to reset or dispose their props; a field without a
 * prop is skipped in the last two.
 */
#include "qo_widgets/widgets/form/t_form_base.h"

QStringList TFormBase::validationErrors()
{
    QStringList messages;
    for (const TFormField &field : allFields())
        messages.append(field.validationErrors());
    return messages;
}

void TFormBase::reset()
{
    for (const TFormField &field : allFields()) {
        if (TFieldPropBase *prop = field.prop())
            prop->resetToInitial();
    }
}

void TFormBase::dispose()
{
    for (const TFormField &field : allFields()) {
        if (TFieldPropBase *prop = field.prop())
            prop->dispose();
    }
}

void tDisposeNestedForm(TFormBase *form)
{
    // Null is an ordinary value here: a prop that holds no nested form still calls this when
    // disposed.
    if (form)
        form->dispose();
}

void tDisposeNestedForms(const QList<TFormBase *> &forms)
{
    for (TFormBase *form : forms)
        tDisposeNestedForm(form);
}
