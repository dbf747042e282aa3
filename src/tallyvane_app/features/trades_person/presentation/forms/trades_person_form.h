#pragma once

#include "core/records/record_page.h"
#include "features/records/presentation/forms/record_lookup_field.h"
#include "features/trades_person/presentation/forms/trades_person_form_values.h"
#include "features/trades_person/presentation/view_models/trades_person_view_model.h"
#include "qo_widgets/base/view_context.h"
#include "qo_widgets/widgets/form/t_field_prop.h"
#include "qo_widgets/widgets/form/t_form_base.h"

#include <memory>

struct ClassificationViewModel;

// A trades person: its user account, number, work centre and activity type. The names
// follow the chosen user until the user types into them; a creation sends no names, so
// they are read-only there.
class TradesPersonForm : public TFormBase
{
public:
    // The selects of another feature's records, as the shell binds them: the work centres.
    struct Lookups
    {
        RecordLookupField workCentres;
    };

    explicit TradesPersonForm(ViewContext context, bool isEditMode = false,
                              std::optional<TradesPersonViewModel> entity = std::nullopt);

    TFieldProp<std::optional<QString>> number;
    TFieldProp<std::optional<QString>> workCentreId;
    TFieldProp<std::optional<QString>> classificationId;
    TFieldProp<std::optional<QString>> firstName;
    TFieldProp<std::optional<QString>> lastName;
    TFieldProp<std::optional<UsersViewModel>> user;

    QList<TFormField> fields() override;
    QString formTitle() const override;
    double formWidth() const override { return 600; }

    TradesPersonFormValues values() const;

private:
    ViewContext m_context;
    bool m_isEditMode;
    RecordLookup<UsersViewModel> m_users;
    RecordLookup<ClassificationViewModel> m_classifications;
};
