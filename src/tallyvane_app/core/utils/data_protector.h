#pragma once

#include <QString>

#include <optional>

// Keeps secrets (tokens, the sign-in reply) encrypted for the signed-in OS user. On Windows
// the system's per-user data protection holds the key; elsewhere a libsodium secretbox with a
// random per-user key in a file only that user can read.
class DataProtector
{
public:
    static QString protect(const QString &plain);
    // Nothing when the text was not made by protect() for this user.
    static std::optional<QString> unprotect(const QString &protectedText);

    // Where the key lives where it is a file (not on Windows); tests point it at a private
    // folder.
    static QString keyFilePath();
    static void setKeyFilePath(const QString &path);
};
