/*
 * Builds and checks tokens of three dot-separated parts: header, payload and signature, each in
 * URL-safe Base64. Signing and verifying share mac(), which covers the encoded text of the first
 * two parts, so verifying never has to rebuild the JSON. The JSON is parsed only after the
 * signature matches. Expiry and the other payload fields are left to the caller.
 */
#include "auth/jwt_codec.h"

#include <QList>

#include <sodium.h>

namespace {

constexpr auto base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

} // namespace

JwtCodec::JwtCodec(QByteArray key) : m_key(std::move(key)) {}

// The init, update and final calls accept a key of any length, whereas the one-shot libsodium
// function expects exactly 32 bytes.
QByteArray JwtCodec::mac(const QByteArray &signingInput) const
{
    QByteArray out(crypto_auth_hmacsha256_BYTES, Qt::Uninitialized);
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char *>(m_key.constData()),
                                size_t(m_key.size()));
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char *>(signingInput.constData()),
                                  quint64(signingInput.size()));
    crypto_auth_hmacsha256_final(&state, reinterpret_cast<unsigned char *>(out.data()));
    return out;
}

QString JwtCodec::sign(const Json &payload) const
{
    const Json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    const QByteArray input = QByteArray::fromStdString(header.dump()).toBase64(base64Url) + '.'
                             + QByteArray::fromStdString(payload.dump()).toBase64(base64Url);
    return QString::fromLatin1(input + '.' + mac(input).toBase64(base64Url));
}

std::optional<Json> JwtCodec::verify(const QString &token) const
{
    const QByteArray raw = token.toLatin1();
    const QList<QByteArray> parts = raw.split('.');
    if (parts.size() != 3)
        return std::nullopt;

    // Strict decoding refuses stray characters. Lenient decoding would skip them, and many texts
    // could then stand for one signature.
    const auto signature = QByteArray::fromBase64Encoding(parts[2], QByteArray::Base64UrlEncoding
                                                                        | QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray expected = mac(parts[0] + '.' + parts[1]);
    // The sizes must agree first, because sodium_memcmp reads expected.size() bytes, 32, from both
    // sides. It takes constant time, so the delay does not show how many bytes matched.
    if (!signature || signature.decoded.size() != expected.size()
        || sodium_memcmp(signature.decoded.constData(), expected.constData(), size_t(expected.size())) != 0)
        return std::nullopt;

    const auto header = QByteArray::fromBase64Encoding(parts[0], QByteArray::Base64UrlEncoding
                                                                     | QByteArray::AbortOnBase64DecodingErrors);
    const auto payload = QByteArray::fromBase64Encoding(parts[1], QByteArray::Base64UrlEncoding
                                                                      | QByteArray::AbortOnBase64DecodingErrors);
    if (!header || !payload)
        return std::nullopt;
    // With false as the last argument, a parse error gives a discarded value instead of an
    // exception, and is_object() is false for that value.
    const Json headerJson = Json::parse(header.decoded.toStdString(), nullptr, false);
    if (!headerJson.is_object() || headerJson.value("alg", "") != "HS256")
        return std::nullopt;
    Json payloadJson = Json::parse(payload.decoded.toStdString(), nullptr, false);
    if (!payloadJson.is_object())
        return std::nullopt;
    return payloadJson;
}
