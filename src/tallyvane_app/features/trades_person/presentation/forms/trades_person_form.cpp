/*
 * Builds the dialog for adding or editing a trades person. The constructor fills the fields from
 * the row, if there is one, and ties both names to the chosen user; fields() describes the inputs
 * and their loaders, and values() gathers the result for the controller. The user accounts, the
 * classification use case and the shell's Lookups all come from the service locator, so they must
 * be registered before they are asked for here.
 */
#include "features/trades_person/presentation/forms/trades_person_form.h"

#include "core/accounts/user_accounts.h"
#include "features/classification/domain/use_cases/classification_use_cases.h"
#include "features/classification/presentation/view_models/classification_view_model.h"
#include "injection_container.h"
#include "qo_widgets/widgets/form/t_form_select_field.h"

namespace {
// Rebuilds the linked user from the id and names in the row, so an edit starts with its user
// selected without loading the accounts. The other user fields keep their defaults.
std::optional<UsersViewModel> userOf(const std::optional<TradesPersonViewModel> &row)
{
    if (!row)
        return std::nullopt;
    UsersViewModel user;
    user.id = row->userId;
    user.firstName = row->firstName;
    user.lastName = row->lastName;
    return user;
}

// Without a row the result is an optional that holds an empty QString, not an empty optional.
std::optional<QString> textOf(const std::optional<TradesPersonViewModel> &row,
                              QString TradesPersonViewModel::*field)
{
    return row ? (*row).*field : QString();
}
} // namespace

// The user is taken from the row in edit mode only; the text fields take over the row's values in
// either mode.
TradesPersonForm::TradesPersonForm(ViewContext context, bool isEditMode,
                                   std::optional<TradesPersonViewModel> entity)
    : number(textOf(entity, &TradesPersonViewModel::number), true),
      workCentreId(textOf(entity, &TradesPersonViewModel::workCentreId), true),
      classificationId(textOf(entity, &TradesPersonViewModel::classificationId), true),
      firstName(textOf(entity, &TradesPersonViewModel::firstName), true),
      lastName(textOf(entity, &TradesPersonViewModel::lastName), true),
      user(isEditMode ? userOf(entity) : std::nullopt, true),
      m_context(std::move(context)),
      m_isEditMode(isEditMode),
      m_users(sl().get<UserAccounts>()->load),
      m_classifications(recordLookup<ClassificationViewModel>(sl().get<GetClassificationsUseCase>()))
{
    // Maps the chosen user to a first name: a user whose firstName is "Ann" gives "Ann", while no
    // user, or one without a first name, gives the empty text.
    firstName.subscribe<std::optional<UsersViewModel>>(
        user,
        [](const std::optional<UsersViewModel> &u) -> std::optional<QString> {
            return u ? u->firstName.value_or(QString()) : QString();
        },
        true);
    lastName.subscribe<std::optional<UsersViewModel>>(
        user,
        [](const std::optional<UsersViewModel> &u) -> std::optional<QString> {
            return u ? u->lastName.value_or(QString()) : QString();
        },
        true);
}

QList<TFormField> TradesPersonForm::fields()
{
    // The context and loaders are copied into locals so that the lambdas below capture values and
    // not the form.
    const ViewContext context = m_context;
    auto users = m_users;
    // Bound by the shell (bindRecordLookups).
    const RecordLookupField workCentres = sl().get<Lookups>()->workCentres;
    auto classifications = m_classifications;
    const std::optional<QString> required = QStringLiteral("Required");

    TFormSelectOptions<UsersViewModel, UsersViewModel, QString> userOptions;
    userOptions.isRequired = true;
    userOptions.tag = required;
    // The value is the whole user, not just the id, because the name subscriptions and the
    // controller read more than one of its fields.
    userOptions.itemValue = [](const UsersViewModel &u) { return std::optional<UsersViewModel>(u); };
    // Users are told apart by id; those without an id would share the empty key.
    userOptions.itemKey = [](const UsersViewModel &u) { return u.id.value_or(QString()); };

    TFormSelectOptions<ClassificationViewModel, QString, QString> typeOptions;
    typeOptions.isRequired = true;
    typeOptions.tag = required;
    // Here the value is only the id, so classificationId holds what the requests send while the
    // list shows the description.
    typeOptions.itemValue = [](const ClassificationViewModel &c) { return std::optional<QString>(c.id); };

    // A creation sends no names: typing them would change nothing.
    const TFormTextOptions names{.readOnly = !m_isEditMode};
    return {
        TFormField::select<UsersViewModel, UsersViewModel, QString>(
            user, QStringLiteral("User"), [](const UsersViewModel &u) { return u.fullName(); },
            [users, context](TLoadOptions options) { return users(options, context); }, userOptions)
            .size(12),
        TFormField::text(firstName, QStringLiteral("First Name"), names).size(6),
        TFormField::text(lastName, QStringLiteral("Last Name"), names).size(6),
        TFormField::text(number, QStringLiteral("Number"), {.isRequired = true, .tag = required}).size(6),
        workCentres(workCentreId, QStringLiteral("Work Centre"), {.isRequired = true, .tag = required}, context)
            .size(6),
        TFormField::select<ClassificationViewModel, QString, QString>(
            classificationId, QStringLiteral("Classification"),
            [](const ClassificationViewModel &c) { return c.description.value_or(QString()); },
            [classifications, context](TLoadOptions options) { return classifications(options, context); },
            typeOptions)
            .size(6)};
}

QString TradesPersonForm::formTitle() const
{
    return m_isEditMode ? QStringLiteral("Edit TradesPerson") : QStringLiteral("Add New TradesPerson");
}

TradesPersonFormValues TradesPersonForm::values() const
{
    // Given by position, with five QStrings in a row, so the order must match
    // TradesPersonFormValues. Unset texts become empty, but the user stays optional so that the
    // controller can tell when none was chosen.
    return {user.value(),
            firstName.value().value_or(QString()),
            lastName.value().value_or(QString()),
            number.value().value_or(QString()),
            workCentreId.value().value_or(QString()),
            classificationId.value().value_or(QString())};
}
