/*
 * Adapts the shared password checks to the form's rule type, so that forms report the same
 * messages as the checks themselves.
 */
#include "features/users/presentation/forms/password_field_rules.h"

#include "features/users/presentation/services/password_rules.h"

QList<TValidationRule<QString>> PasswordFieldRules::password()
{
    // Each rule reports its own message: the rule order is the message order.
    const QStringList all = PasswordRules::failures(QString());
    // An empty password supplies the list of messages, so a check that an empty password passes
    // would get no rule here.
    QList<TValidationRule<QString>> rules;
    for (const QString &message : all) {
        // The message is captured by value because the rule outlives the loop. It is matched by
        // its text, so a check's wording must not vary with the password.
        rules.append([message](const std::optional<QString> &value) -> std::optional<QString> {
            if (PasswordRules::failures(value.value_or(QString())).contains(message))
                return message;
            return std::nullopt;
        });
    }
    return rules;
}

TValidationRule<QString> PasswordFieldRules::matches(std::function<QString()> password)
{
    // The password is fetched on each check, not when the rule is made, so later edits of the
    // first field count.
    return [password = std::move(password)](const std::optional<QString> &value) -> std::optional<QString> {
        const QString mismatch = PasswordRules::mismatch(password(), value.value_or(QString()));
        if (mismatch.isEmpty())
            return std::nullopt;
        return mismatch;
    };
}
