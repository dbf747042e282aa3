/*
 * Turns a text into a sealed, printable one and back: protect() returns a four-character marker
 * followed by the Base64 of the encrypted bytes, and unprotect() checks the marker before it
 * decrypts the rest. Each platform has its own pair and its own marker, so a text sealed by the
 * other pair is turned down early. A failure in protect() throws, while unprotect() answers
 * nothing for a text it cannot open. Where the key is a file, both directions read it anew on each
 * call, so they must see the same keyFilePath().
 */
#include "core/utils/data_protector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

// The one place that chooses how secrets are kept on each platform.
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <dpapi.h>
#else
#include <sodium.h>
#endif

namespace {
QString &keyPathRef()
{
    static QString path;
    return path;
}
} // namespace

QString DataProtector::keyFilePath()
{
    // An empty path means no override, so setting one brings the default location back.
    if (!keyPathRef().isEmpty())
        return keyPathRef();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Tallyvane/protector.key");
}

void DataProtector::setKeyFilePath(const QString &path)
{
    keyPathRef() = path;
}

#ifdef Q_OS_WIN

namespace {
const QByteArray prefix = QByteArrayLiteral("dp1:");

// The blob only points into the array, which must outlive it and stay unchanged. The cast is there
// because the struct has no const pointer; the blobs made here serve as input only.
DATA_BLOB blobOf(const QByteArray &bytes)
{
    DATA_BLOB blob{};
    blob.cbData = DWORD(bytes.size());
    blob.pbData = reinterpret_cast<BYTE *>(const_cast<char *>(bytes.constData()));
    return blob;
}

// Takes the bytes the system allocated and frees them.
QByteArray takeBlob(DATA_BLOB &blob)
{
    // A deep copy, so the result stays valid once the system's memory is freed.
    const QByteArray bytes(reinterpret_cast<const char *>(blob.pbData), qsizetype(blob.cbData));
    LocalFree(blob.pbData);
    return bytes;
}
} // namespace

QString DataProtector::protect(const QString &plain)
{
    const QByteArray message = plain.toUtf8();
    DATA_BLOB in = blobOf(message);
    DATA_BLOB out{};
    // With UI forbidden the call fails instead of showing a prompt.
    if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        throw std::runtime_error("DataProtector: the system refused to protect the data");
    return QString::fromLatin1(prefix + takeBlob(out).toBase64());
}

std::optional<QString> DataProtector::unprotect(const QString &protectedText)
{
    const QByteArray text = protectedText.toLatin1();
    if (!text.startsWith(prefix))
        return std::nullopt;
    const QByteArray raw = QByteArray::fromBase64(text.mid(prefix.size()));
    // Nothing after the marker, or nothing that decodes, ends here without a call to the system.
    if (raw.isEmpty())
        return std::nullopt;
    DATA_BLOB in = blobOf(raw);
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::nullopt;
    return QString::fromUtf8(takeBlob(out));
}

#else

namespace {
const QByteArray prefix = QByteArrayLiteral("sb1:");

std::optional<QByteArray> readKey()
{
    QFile file(DataProtector::keyFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray key = file.readAll();
    // A key of any other length counts as no key, since secretbox reads exactly this many bytes.
    if (key.size() != crypto_secretbox_KEYBYTES)
        return std::nullopt;
    return key;
}

QByteArray loadOrCreateKey()
{
    if (auto key = readKey())
        return *key;
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    crypto_secretbox_keygen(reinterpret_cast<unsigned char *>(key.data()));
    const QString path = DataProtector::keyFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place on commit(), so an interrupted
    // write leaves no partial key under the real name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("DataProtector: cannot write the key file");
    // Set before the key bytes are written, so they go into a file already limited to its owner.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(key);
    // Also catches a failed write() above, because commit() refuses after a write error.
    if (!file.commit())
        throw std::runtime_error("DataProtector: cannot write the key file");
    return key;
}

void ensureSodium()
{
    // Repeated calls are fine: sodium_init() returns 1 when the library is already running, and
    // only a negative value is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("DataProtector: libsodium failed to start");
}
} // namespace

QString DataProtector::protect(const QString &plain)
{
    ensureSodium();
    const QByteArray key = loadOrCreateKey();
    const QByteArray message = plain.toUtf8();
    // Fresh for each call, because a nonce must not repeat under one key; sealing the same text
    // twice therefore gives two different results.
    QByteArray nonce(crypto_secretbox_NONCEBYTES, Qt::Uninitialized);
    randombytes_buf(nonce.data(), static_cast<size_t>(nonce.size()));
    QByteArray cipher(crypto_secretbox_MACBYTES + message.size(), Qt::Uninitialized);
    crypto_secretbox_easy(reinterpret_cast<unsigned char *>(cipher.data()),
                          reinterpret_cast<const unsigned char *>(message.constData()),
                          static_cast<unsigned long long>(message.size()),
                          reinterpret_cast<const unsigned char *>(nonce.constData()),
                          reinterpret_cast<const unsigned char *>(key.constData()));
    // The nonce is not secret and is needed for opening, so it travels in front. For "abc" that is
    // 24 + 16 + 3 = 43 bytes, 60 Base64 characters, 64 with the marker.
    return QString::fromLatin1(prefix + (nonce + cipher).toBase64());
}

std::optional<QString> DataProtector::unprotect(const QString &protectedText)
{
    const QByteArray text = protectedText.toLatin1();
    if (!text.startsWith(prefix))
        return std::nullopt;
    ensureSodium();
    // Only reads the key: a newly made one could not open a text sealed earlier.
    const auto key = readKey();
    if (!key)
        return std::nullopt;
    const QByteArray raw = QByteArray::fromBase64(text.mid(prefix.size()));
    // Keeps the size of the plain buffer below from going negative; exactly 40 bytes is a sealed
    // empty text.
    if (raw.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    const QByteArray nonce = raw.left(crypto_secretbox_NONCEBYTES);
    const QByteArray cipher = raw.mid(crypto_secretbox_NONCEBYTES);
    QByteArray plain(cipher.size() - crypto_secretbox_MACBYTES, Qt::Uninitialized);
    // Checks the authentication tag before decrypting, so altered bytes or a different key give
    // nothing rather than garbled text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()),
                                   reinterpret_cast<const unsigned char *>(cipher.constData()),
                                   static_cast<unsigned long long>(cipher.size()),
                                   reinterpret_cast<const unsigned char *>(nonce.constData()),
                                   reinterpret_cast<const unsigned char *>(key->constData()))
        != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

#endif
