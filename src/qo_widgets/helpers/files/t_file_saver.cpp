/*
 * Saves bytes under a free name in the given folder, or in downloads when none is given. The
 * overload for bytes wraps them in a writer, so both take the same road: make the folder, find a
 * path, write, commit. A failure at any step gives an empty path.
 */
#include "qo_widgets/helpers/files/t_file_saver.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace TFileSaver {

QString downloadsFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    return dir;
}

QString freePath(const QString &folder, const QString &name, const QString &extension)
{
    const QDir dir(folder);
    QString path = dir.filePath(name + QLatin1Char('.') + extension);
    // Counts up until a name is free: with "a.pdf" and "a (1).pdf" present the result is "a
    // (2).pdf".
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).%3").arg(name).arg(n).arg(extension));
    return path;
}

QString saveToDownloads(const QByteArray &bytes, const QString &name, const QString &extension,
                        const QString &folder)
{
    // A short write counts as failure too. Empty bytes write 0 of 0 and succeed, giving an empty
    // file.
    return saveToDownloads([&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); }, name,
                           extension, folder);
}

QString saveToDownloads(const Writer &write, const QString &name, const QString &extension, const QString &folder)
{
    const QString dir = folder.isEmpty() ? downloadsFolder() : folder;
    // Also true when the folder already exists.
    if (!QDir().mkpath(dir))
        return QString();
    const QString path = freePath(dir, name, extension);
    // Binary mode: the bytes are written as given, line ends included.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    if (!write(file)) {
        file.cancelWriting();
        return QString();
    }
    // Until commit the data sits in a temporary file; only a successful commit puts it at path.
    return file.commit() ? path : QString();
}

} // namespace TFileSaver
