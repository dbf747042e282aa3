#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Where the back end is: the command-line option "--server URL", then the environment
// variable TALLYVANE_SERVER, then the stored setting (kept outside the preference
// store), then the built-in default. Only an https origin is accepted; plain http
// only for loopback hosts.
class ServerEndpoint
{
public:
    static inline const QString defaultEndpoint = QStringLiteral("https://api.tallyvane.com");
    static inline const char *environmentVariable = "TALLYVANE_SERVER";

    struct Resolved
    {
        QUrl origin;
        QString error; // set when the chosen value is rejected
    };

    static Resolved resolve(const QStringList &arguments);
    // Validates one value; on success the origin without a trailing slash.
    static std::optional<QUrl> validate(const QString &value, QString *error = nullptr);

    static std::optional<QString> stored();
    static void store(const QString &value);
    static void clearStored();
};
