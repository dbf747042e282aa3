/*
 * Declares the activity-type form, whose two field properties are shared by the field list that
 * shows them and the values that are read back.
 */
#pragma once

#include "features/classification/presentation/forms/classification_form_values.h"
#include "features/classification/presentation/view_models/classification_view_model.h"
#include "qo_widgets/widgets/form/t_field_prop.h"
#include "qo_widgets/widgets/form/t_form_base.h"

class ClassificationForm : public TFormBase
{
public:
    /* Passing a row does not switch on edit mode; the caller has to set the flag as well. */
    explicit ClassificationForm(bool isEditMode = false,
                                std::optional<ClassificationViewModel> entity = std::nullopt);

    TFieldProp<std::optional<QString>> code;
    TFieldProp<std::optional<QString>> description;

    QList<TFormField> fields() override;
    QString formTitle() const override;
    double formWidth() const override { return 600; }

    ClassificationFormValues values() const;

private:
    bool m_isEditMode;
};
