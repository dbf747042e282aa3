#pragma once

#include "qo_widgets/widgets/form/t_form_field.h"

#include <QList>
#include <QString>
#include <QStringList>

// The base of every editing form: its fields in display order, its dialog title and
// width. The props are members of the form and outlive every read of fields().
class TFormBase
{
public:
    virtual ~TFormBase() = default;

    virtual QList<TFormField> fields() = 0;
    virtual QString formTitle() const = 0;
    virtual double formWidth() const { return 600; }

    QList<TFormField> allFields() { return fields(); }
    // Every field's messages, in field order; empty when the form is valid.
    QStringList validationErrors();
    // Every prop back to its first value, through notifiers and subscriptions.
    void reset();
    void dispose();
};
