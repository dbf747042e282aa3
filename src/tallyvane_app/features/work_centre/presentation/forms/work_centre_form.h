#pragma once

#include "features/work_centre/presentation/forms/work_centre_form_values.h"
#include "features/work_centre/presentation/view_models/work_centre_view_model.h"
#include "qo_widgets/widgets/form/t_field_prop.h"
#include "qo_widgets/widgets/form/t_form_base.h"

class WorkCentreForm : public TFormBase
{
public:
    explicit WorkCentreForm(bool isEditMode = false, std::optional<WorkCentreViewModel> entity = std::nullopt);

    TFieldProp<std::optional<QString>> name;
    TFieldProp<std::optional<QString>> code;
    TFieldProp<std::optional<QString>> description;

    QList<TFormField> fields() override;
    QString formTitle() const override;
    double formWidth() const override { return 600; }

    WorkCentreFormValues values() const;

private:
    bool m_isEditMode;
};
