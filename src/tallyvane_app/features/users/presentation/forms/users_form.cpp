/*
 * Builds the form for adding or editing a user, and collects its input for the controller. The
 * mode decides which fields appear: user name, passwords and role only when adding. The role of
 * the signed-in user decides whether the company is shown, and also feeds the company id that is
 * handed out. The fields are bound to the form's own properties, so values() reads what the inputs
 * hold at that moment, including properties that have no visible field.
 */
#include "features/users/presentation/forms/users_form.h"

#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/users/presentation/controllers/users_controller.h"
#include "features/users/presentation/forms/password_field_rules.h"
#include "features/users/presentation/services/validation_rules.h"
#include "injection_container.h"
#include "qo_widgets/widgets/form/t_form_select_field.h"

namespace {
// Reads one text member of an optional row through a member pointer. A missing row and a missing
// value both give an empty string, so adding and editing can share the initialisers below.
QString textOf(const std::optional<UsersViewModel> &row, std::optional<QString> UsersViewModel::*field)
{
    return row ? ((*row).*field).value_or(QString()) : QString();
}

// Converts the rules one by one into the type the fields take, keeping their order.
QList<TValidationRule<QString>> asRules(const QList<ValidationRules::Rule> &rules)
{
    return QList<TValidationRule<QString>>(rules.begin(), rules.end());
}
} // namespace

// Prefills from the row when there is one. The mode comes from isEditMode alone, not from whether
// a row was given, so the caller must keep the two in step. The passwords are not prefilled.
UsersForm::UsersForm(ViewContext context, bool isEditMode, std::optional<UsersViewModel> entity,
                     std::shared_ptr<UsersController> userController)
    : firstName(textOf(entity, &UsersViewModel::firstName), true),
      lastName(textOf(entity, &UsersViewModel::lastName), true),
      userName(textOf(entity, &UsersViewModel::userName), true),
      email(textOf(entity, &UsersViewModel::email), true),
      phoneNumber(textOf(entity, &UsersViewModel::phoneNumber), true),
      companyId(entity && entity->companyId ? QString::number(*entity->companyId) : QString(), true),
      role(textOf(entity, &UsersViewModel::role), true),
      m_context(std::move(context)),
      m_local(sl().get<AuthenticationLocalDataSource>()),
      m_userController(std::move(userController)),
      m_isEditMode(isEditMode)
{
}

// Builds the list anew on each call, in display order. The confirmation rule captures this, so the
// form must outlive the fields.
QList<TFormField> UsersForm::fields()
{
    const std::optional<QString> required = QStringLiteral("Required");
    // Read here rather than in the constructor, so it reflects the role stored when the fields are
    // built.
    const UserRole signedIn = m_local->role();
    QList<TFormField> out;
    out << TFormField::text(firstName, QStringLiteral("First Name"),
                            {.autoFocus = true, .isRequired = true, .tag = required})
               .size(6)
        << TFormField::text(lastName, QStringLiteral("Last Name")).size(6);
    // Left out of an edit, since the update request has no place for a user name.
    if (!m_isEditMode)
        out << TFormField::text(userName, QStringLiteral("Username"), {.isRequired = true, .tag = required})
                   .size(6);
    // The phone number has format rules but is not marked as required, unlike the e-mail address.
    out << TFormField::text(email, QStringLiteral("Email"),
                            {.isRequired = true, .rules = asRules(ValidationRules::emailRules())})
               .size(6)
        << TFormField::text(phoneNumber, QStringLiteral("Mobile"),
                            {.rules = asRules(ValidationRules::phoneRules())})
               .size(6);
    // Passwords and role are set only for a new account; the controller's update sends neither.
    if (!m_isEditMode) {
        out << TFormField::text(password, QStringLiteral("Password"),
                                {.isRequired = true,
                                 .obscureText = true,
                                 .rules = PasswordFieldRules::password(),
                                 .tag = required})
                   .size(6)
            << TFormField::text(confirmPassword, QStringLiteral("Confirm Password"),
                                {.isRequired = true,
                                 .obscureText = true,
                                 .rules = {PasswordFieldRules::matches(
                                     [this] { return password.value().value_or(QString()); })},
                                 .tag = required})
                   .size(6);
        // Local copies for the role loader to capture, so that it shares ownership of the
        // controller and does not reach through the form.
        auto users = m_userController;
        const ViewContext context = m_context;
        TFormSelectOptions<RoleViewModel, QString, QString> roleOptions;
        roleOptions.isRequired = true;
        roleOptions.tag = required;
        // The role's name serves as both its label and its value, so the name is what the form
        // hands on.
        roleOptions.itemValue = [](const RoleViewModel &r) { return std::optional<QString>(r.name); };
        out << TFormField::select<RoleViewModel, QString, QString>(
                   role, QStringLiteral("Role"), [](const RoleViewModel &r) { return r.name; },
                   [users, context](TLoadOptions) -> QCoro::Task<TLoadResult<RoleViewModel>> {
                       // Without a controller the select gets a default result instead of a null
                       // dereference. The load options are ignored because fetchRoles returns the
                       // whole list.
                       if (!users)
                           co_return TLoadResult<RoleViewModel>();
                       auto task = users->fetchRoles(context);
                       co_return co_await std::move(task);
                   },
                   roleOptions)
                   .size(6);
    }
    // An edit never sends the company: it is shown, but cannot be changed.
    if (signedIn == UserRole::superUser) {
        // Bound by the shell (bindRecordLookups); looked up only where a company is shown.
        const RecordLookupField companies = sl().get<Lookups>()->companies;
        // The company is required and editable when adding, and read-only and optional when
        // editing, so an account without a company can still be saved.
        RecordLookupField::Options companyOptions{.isRequired = !m_isEditMode, .readOnly = m_isEditMode};
        if (!m_isEditMode)
            companyOptions.tag = required;
        out << companies(companyId, QStringLiteral("Company"), companyOptions, m_context).size(6);
    }
    return out;
}

// Follows the mode flag, not the presence of a row.
QString UsersForm::formTitle() const
{
    return m_isEditMode ? QStringLiteral("Edit User") : QStringLiteral("Add New User");
}

// Unset values become empty strings. Fields hidden in the current mode are included with the value
// they started with, so an edit still hands out the row's user name and role.
UsersFormValues UsersForm::values() const
{
    auto text = [](const TFieldProp<std::optional<QString>> &prop) { return prop.value().value_or(QString()); };
    // The texts are positional, so the order must follow UsersFormValues; swapped strings would
    // compile. The company id is worked out from the signed-in user's role and company as well as
    // the field, because the field is shown to a superUser only.
    return {text(firstName),
            text(lastName),
            text(userName),
            text(email),
            text(phoneNumber),
            text(password),
            text(confirmPassword),
            text(role),
            UsersFormValues::companyIdFor(m_local->role(), m_local->companyId(), text(companyId))};
}
