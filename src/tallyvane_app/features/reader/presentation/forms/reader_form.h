/*
 * A form for adding or editing a reader: its three fields hold optional text, while values()
 * returns plain strings, so an unset field has no separate state there.
 */
#pragma once

#include "features/reader/presentation/forms/reader_form_values.h"
#include "features/reader/presentation/view_models/reader_view_model.h"
#include "qo_widgets/widgets/form/t_field_prop.h"
#include "qo_widgets/widgets/form/t_form_base.h"

class ReaderForm : public TFormBase
{
public:
    /* The defaults give an add form; ReaderScreen passes true and the row's view model to edit. */
    explicit ReaderForm(bool isEditMode = false, std::optional<ReaderViewModel> entity = std::nullopt);

    TFieldProp<std::optional<QString>> name;
    TFieldProp<std::optional<QString>> number;
    TFieldProp<std::optional<QString>> macAddress;

    QList<TFormField> fields() override;
    QString formTitle() const override;
    double formWidth() const override { return 600; }

    ReaderFormValues values() const;

private:
    bool m_isEditMode;
};
