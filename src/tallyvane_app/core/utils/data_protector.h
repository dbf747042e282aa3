#pragma once

#include <QString>

#include <optional>

// Keeps secrets (tokens, the sign-in reply) encrypted for the signed-in OS user:
// libsodium secretbox with a random per-user key in a file only that user can read.
class DataProtector
{
public:
    static QString protect(const QString &plain);
    // Nothing when the text was not made by protect() with this user's key.
    static std::optional<QString> unprotect(const QString &protectedText);

    // Where the key lives; tests point it at a private folder.
    static QString keyFilePath();
    static void setKeyFilePath(const QString &path);
};
