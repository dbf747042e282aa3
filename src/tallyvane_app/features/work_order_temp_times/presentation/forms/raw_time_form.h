#pragma once

#include "qo_widgets/widgets/form/t_form_base.h"

// The record table's form type for raw times. Scans are never created or edited
// here, so it is never shown.
class RawTimeForm : public TFormBase
{
public:
    QList<TFormField> fields() override { return {}; }
    QString formTitle() const override { return QStringLiteral("Raw Time"); }
};
