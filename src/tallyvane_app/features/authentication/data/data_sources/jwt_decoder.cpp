/*
 * Splits a token at its dots, decodes the middle part and parses it as a JSON object, throwing
 * JwtError at the first step that fails.
 */
#include "features/authentication/data/data_sources/jwt_decoder.h"

#include <QByteArray>

Json JwtDecoder::payload(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    // Empty parts count: "a.b" gives two and is refused, while "a.b." gives three and passes this
    // test.
    if (parts.size() != 3)
        throw JwtError("Invalid token: expected three parts");

    const QByteArray middle = parts.at(1).toLatin1();
    // The two encodings agree only for pure ASCII; "é" is one byte in Latin-1 but two in UTF-8.
    if (parts.at(1).toLatin1() != parts.at(1).toUtf8())
        throw JwtError("Invalid token: payload is not base64url");
    const auto decoded = QByteArray::fromBase64Encoding(middle, QByteArray::Base64UrlEncoding
                                                                    | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw JwtError("Invalid token: payload is not base64url");

    // The parser rejects malformed UTF-8 as well as malformed JSON.
    const QByteArray &bytes = *decoded;
    // The final false turns off parser exceptions, so bad input comes back as a discarded value.
    Json json = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (json.is_discarded())
        throw JwtError("Invalid token: payload is not JSON");
    if (!json.is_object())
        throw JwtError("Invalid payload: expected an object");
    return json;
}
