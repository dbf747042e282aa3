#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Compact JSON Web Tokens signed with HMAC-SHA256; nothing else is accepted.
class JwtCodec
{
public:
    explicit JwtCodec(QByteArray key);

    QString sign(const Json &payload) const;
    // The payload of a token whose header and signature check out, else nothing.
    std::optional<Json> verify(const QString &token) const;

private:
    QByteArray mac(const QByteArray &signingInput) const;

    QByteArray m_key;
};
