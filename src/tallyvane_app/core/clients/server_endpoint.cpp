/*
 * Picks the back end's address from several sources in a fixed order and checks that it is a bare
 * origin before anyone uses it. The resolver takes the first non-empty candidate and passes it
 * through the validator, so values from every source meet the same rules. The stored setting is
 * written as given and is only checked when it is resolved.
 */
#include "core/clients/server_endpoint.h"

#include <QHostAddress>
#include <QSettings>

namespace {
QSettings endpointSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tallyvane"),
                     QStringLiteral("server"));
}

const QString settingKey = QStringLiteral("endpoint");

bool isLoopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
} // namespace

std::optional<QUrl> ServerEndpoint::validate(const QString &value, QString *error)
{
    auto reject = [error, &value](const QString &why) -> std::optional<QUrl> {
        if (error)
            *error = QStringLiteral("Server endpoint \"%1\" rejected: %2").arg(value, why);
        return std::nullopt;
    };
    QString text = value.trimmed();
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return reject(QStringLiteral("not a URL with a host"));
    if (!url.userInfo().isEmpty())
        return reject(QStringLiteral("it must not carry a user name or password"));
    if (!url.path().isEmpty() || url.hasQuery() || url.hasFragment())
        return reject(QStringLiteral("it must be an origin without path, query or fragment"));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http")) {
        if (!isLoopback(url.host()))
            return reject(QStringLiteral("plain http is accepted only for loopback hosts"));
    } else if (scheme != QLatin1String("https")) {
        return reject(QStringLiteral("the scheme must be https"));
    }
    return url;
}

ServerEndpoint::Resolved ServerEndpoint::resolve(const QStringList &arguments)
{
    QString chosen;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // A "--server" that is the last argument has no value and is passed over, leaving the
        // later sources to decide.
        if (arg == QLatin1String("--server") && i + 1 < arguments.size()) {
            chosen = arguments.at(i + 1);
            break;
        }
        if (arg.startsWith(QLatin1String("--server="))) {
            // 9 is the length of "--server=". With nothing after it, chosen stays empty and the
            // search moves on to the environment variable.
            chosen = arg.mid(9);
            break;
        }
    }
    if (chosen.isEmpty())
        chosen = qEnvironmentVariable(environmentVariable);
    if (chosen.isEmpty())
        chosen = stored().value_or(QString());
    if (chosen.isEmpty())
        chosen = defaultEndpoint;

    Resolved resolved;
    // A rejected value does not fall back to the next source: origin stays empty and error says
    // why.
    if (auto url = validate(chosen, &resolved.error))
        resolved.origin = *url;
    return resolved;
}

std::optional<QString> ServerEndpoint::stored()
{
    const QVariant value = endpointSettings().value(settingKey);
    // A blank stored value counts as none, so the built-in default still applies.
    if (!value.isValid() || value.toString().trimmed().isEmpty())
        return std::nullopt;
    return value.toString();
}

void ServerEndpoint::store(const QString &value)
{
    auto settings = endpointSettings();
    settings.setValue(settingKey, value);
    // Writes the change out now instead of leaving it to a later event loop pass or the
    // destructor.
    settings.sync();
}

void ServerEndpoint::clearStored()
{
    auto settings = endpointSettings();
    settings.remove(settingKey);
    settings.sync();
}
