#pragma once

#include <QByteArray>
#include <QString>

// Passwords are kept as libsodium Argon2id strings, never in the clear.
class PasswordHasher
{
public:
    static QByteArray hash(const QString &password);
    static bool verify(const QByteArray &stored, const QString &password);
    // A hash of no one's password, made once, to check against when there is no account.
    static const QByteArray &dummyHash();
    // A random password for a demo account: letters, digits and one of each kind the
    // client's password rules ask for.
    static QString generate();
};
