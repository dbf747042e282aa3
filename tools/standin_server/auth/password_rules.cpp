/*
 * Tests a new password against four fixed rules and gathers all failures, so the user sees them in
 * one answer. The confirmation is compared only once the password itself passes, so a mismatch is
 * never reported together with broken rules.
 */
#include "auth/password_rules.h"

#include "core/api_error.h"

#include <algorithm>

namespace {

bool hasAny(const QString &text, bool (*test)(QChar))
{
    return std::any_of(text.cbegin(), text.cend(), test);
}

} // namespace

QString PasswordRules::mismatch()
{
    return QStringLiteral("Passwords do not match");
}

QStringList PasswordRules::failures(const QString &password)
{
    static const QString specials = QStringLiteral("!@#$%^&*(),.?\":{}|<>");
    QStringList failed;
    // size() counts UTF-16 units, so an emoji outside the basic plane counts as two.
    if (password.size() < 8)
        failed << QStringLiteral("Password must be at least 8 characters long");
    // Only ASCII capitals count; a password whose one capital is É fails here.
    if (!hasAny(password, [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }))
        failed << QStringLiteral("Password must contain at least 1 uppercase letter");
    if (!hasAny(password, [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        failed << QStringLiteral("Password must contain at least 1 number");
    // "Summer24" has eight characters, a capital and digits, so it fails this rule alone.
    if (!std::any_of(password.cbegin(), password.cend(), [](QChar c) { return specials.contains(c); }))
        failed << QStringLiteral("Password must contain at least 1 special character");
    return failed;
}

void PasswordRules::require(const QString &password, const QString &confirmation)
{
    const QStringList failed = failures(password);
    if (!failed.isEmpty())
        throw ApiError(400, failed, QStringLiteral("Validation"));
    if (password != confirmation)
        throw ApiError::badRequest(mismatch());
}
