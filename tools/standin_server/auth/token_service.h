#pragma once

#include "auth/jwt_codec.h"

#include <QDateTime>
#include <QString>

#include <optional>

struct TokenSubject
{
    QString userId;
    QString userName;
    QString role;
    int companyId = 0;
    QString securityStamp;
};

// Issues the sign-in token with the claims the client reads, and checks tokens sent back.
class TokenService
{
public:
    struct Issued
    {
        QString token;
        QDateTime expiresAt;
    };

    TokenService(QByteArray signingKey, qint64 lifetimeSeconds);

    Issued issue(const TokenSubject &subject) const;
    struct Verified
    {
        QString userId;
        QString securityStamp;
    };

    // The user id and stamp of a well-signed token that has not expired.
    std::optional<Verified> verify(const QString &token) const;

private:
    JwtCodec m_codec;
    qint64 m_lifetimeSeconds;
};
