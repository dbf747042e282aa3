/*
 * Serves an in-memory byte array as a forward-only stream: each read copies from the current
 * position and advances it, and nothing moves it back.
 */
#include "core/clients/one_shot_upload.h"

#include <algorithm>
#include <cstring>

OneShotUpload::OneShotUpload(QByteArray bytes, QObject *parent) : QIODevice(parent), m_bytes(std::move(bytes))
{
    open(QIODevice::ReadOnly);
}

qint64 OneShotUpload::bytesAvailable() const
{
    // The base class adds bytes it has already pulled into its own buffer, which m_position counts
    // as read.
    return (m_bytes.size() - m_position) + QIODevice::bytesAvailable();
}

qint64 OneShotUpload::readData(char *data, qint64 maxSize)
{
    const qint64 count = std::min<qint64>(maxSize, m_bytes.size() - m_position);
    if (count <= 0)
        return -1; // the end: nothing more will ever come
    std::memcpy(data, m_bytes.constData() + m_position, static_cast<std::size_t>(count));
    m_position += count;
    return count;
}

qint64 OneShotUpload::writeData(const char *, qint64)
{
    return -1;
}
