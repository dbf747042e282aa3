#pragma once

#include "qo_widgets/widgets/form/t_form_base.h"

// The record table's form type for work-order times. The page creates and edits
// nothing, so it is never shown.
class WorkOrderTimeForm : public TFormBase
{
public:
    QList<TFormField> fields() override { return {}; }
    QString formTitle() const override { return QStringLiteral("Work Order Time"); }
};
