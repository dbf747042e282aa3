/*
 * Checks a new password against each rule separately and gathers a message per failed rule, so the
 * user sees all failures at once.
 */
#include "features/users/presentation/services/password_rules.h"

namespace {
const QString specials = QStringLiteral("!@#$%^&*(),.?\":{}|<>");

// False for an empty text, so an empty password fails all four rules.
bool any(const QString &text, bool (*test)(QChar))
{
    for (QChar c : text) {
        if (test(c))
            return true;
    }
    return false;
}
} // namespace

QStringList PasswordRules::failures(const QString &password)
{
    QStringList messages;
    if (password.size() < 8)
        messages << QStringLiteral("Password must be at least 8 characters long");
    // Only A to Z count; an accented capital such as É does not. For example, "abc1!" yields two
    // messages: length and uppercase.
    if (!any(password, [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }))
        messages << QStringLiteral("Password must contain at least 1 uppercase letter");
    if (!any(password, [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        messages << QStringLiteral("Password must contain at least 1 number");
    if (!any(password, [](QChar c) { return specials.contains(c); }))
        messages << QStringLiteral("Password must contain at least 1 special character");
    return messages;
}

QString PasswordRules::mismatch(const QString &password, const QString &confirmation)
{
    // Two empty strings match; the length rule catches that case.
    return password == confirmation ? QString() : QStringLiteral("Passwords do not match");
}
