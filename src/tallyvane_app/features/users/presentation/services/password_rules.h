#pragma once

#include <QString>
#include <QStringList>

// The rules a new password must pass, shared by the user form and the password reset.
namespace PasswordRules {

// The messages of the failing rules, in rule order; empty when the password passes.
QStringList failures(const QString &password);

// "Passwords do not match" when the confirmation differs, else empty.
QString mismatch(const QString &password, const QString &confirmation);

} // namespace PasswordRules
