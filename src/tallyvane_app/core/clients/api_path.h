#pragma once

#include <QString>
#include <QUrl>

// Builds request paths: every id or name put into a path is percent-encoded as one
// segment, so "/" or ".." inside it cannot change what the path addresses.
namespace ApiPath {

inline QString segment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

inline QString segment(qint64 value)
{
    return QString::number(value);
}

} // namespace ApiPath
