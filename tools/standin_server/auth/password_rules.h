#pragma once

#include <QString>
#include <QStringList>

// The rules the client's user form sets for a new password, with the client's own texts, so
// that a caller that skips the form is held to them too.
class PasswordRules
{
public:
    static QString mismatch();
    // The message of every rule the password fails, in rule order; empty when it passes.
    static QStringList failures(const QString &password);
    // Refuses with 400 and every failing rule's message, or the mismatch, or passes.
    static void require(const QString &password, const QString &confirmation);
};
