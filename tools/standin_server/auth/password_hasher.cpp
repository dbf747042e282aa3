/*
 * Wraps libsodium's password hashing and random numbers. The string that hash returns carries its
 * own salt and cost settings, so verify needs only that string and the password. Both must encode
 * the password alike, here as UTF-8, or a correct one could fail.
 */
#include "auth/password_hasher.h"

#include <sodium.h>

#include <stdexcept>

QByteArray PasswordHasher::hash(const QString &password)
{
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QByteArray(out);
}

bool PasswordHasher::verify(const QByteArray &stored, const QString &password)
{
    if (stored.isEmpty())
        return false;
    const QByteArray utf8 = password.toUtf8();
    // The libsodium call reads up to a zero byte, so one is added whatever buffer stored uses.
    const QByteArray terminated = stored + '\0';
    return crypto_pwhash_str_verify(terminated.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

const QByteArray &PasswordHasher::dummyHash()
{
    // A static initialiser runs once, even with several threads; the random secret is discarded
    // after hashing.
    static const QByteArray hashed = [] {
        QByteArray secret(32, Qt::Uninitialized);
        randombytes_buf(secret.data(), size_t(secret.size()));
        return hash(QString::fromLatin1(secret.toBase64()));
    }();
    return hashed;
}

QString PasswordHasher::generate()
{
    static const char letters[] = "abcdefghjkmnpqrstuvwxyz";
    static const char capitals[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
    static const char digits[] = "23456789";
    static const char specials[] = "!@#$%*?";
    auto pick = [](const char *set, size_t size) {
        // sizeof counts the closing zero: for digits it is 9, so the index runs from 0 to 7.
        return QLatin1Char(set[randombytes_uniform(uint32_t(size - 1))]);
    };
    // Gives 1 + 8 + 2 + 1 = 12 characters, which meets every rule in PasswordRules.
    QString password;
    password += pick(capitals, sizeof capitals);
    for (int i = 0; i < 8; ++i)
        password += pick(letters, sizeof letters);
    password += pick(digits, sizeof digits);
    password += pick(digits, sizeof digits);
    password += pick(specials, sizeof specials);
    return password;
}
