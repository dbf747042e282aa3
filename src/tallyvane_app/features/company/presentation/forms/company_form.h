#pragma once

#include "features/company/presentation/forms/company_form_values.h"
#include "features/company/presentation/view_models/company_view_model.h"
#include "qo_widgets/widgets/form/t_field_prop.h"
#include "qo_widgets/widgets/form/t_form_base.h"

class CompanyForm : public TFormBase
{
public:
    explicit CompanyForm(bool isEditMode = false, std::optional<CompanyViewModel> entity = std::nullopt);

    TFieldProp<std::optional<QString>> name;
    TFieldProp<std::optional<QString>> code;
    TFieldProp<std::optional<QString>> description;

    QList<TFormField> fields() override;
    QString formTitle() const override;
    double formWidth() const override { return 600; }

    CompanyFormValues values() const;

private:
    bool m_isEditMode;
};
