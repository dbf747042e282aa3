#include "core/utils/text_file_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <filesystem>
#include <system_error>

namespace TextFileWriter {

namespace {
Flush &flushSeam()
{
    static Flush flush;
    return flush;
}

std::function<void(const QString &)> &beforeRenameSeam()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

QString causeOf(const QFileDevice &file, const char *fallback)
{
    const QString error = file.errorString();
    return error.isEmpty() || error == QLatin1String("Unknown error") ? QString::fromLatin1(fallback) : error;
}

QString flush(QSaveFile &file, const QString &folder, qint64 bytes)
{
    if (const Flush &seam = flushSeam())
        return seam(file);
    // QSaveFile keeps small writes in its buffer; a full disk shows only here.
    if (file.flush() && file.error() == QFileDevice::NoError)
        return QString();
    const QString own = causeOf(file, "");
    if (!own.isEmpty())
        return own;
    // Qt 6.4 often names no cause for a failed flush; a full disk is the usual one.
    const qint64 available = QStorageInfo(folder).bytesAvailable();
    if (available >= 0 && available < bytes)
        return QStringLiteral("No space left on device (%1 bytes free, %2 needed)").arg(available).arg(bytes);
    return causeOf(file, "the data could not be written");
}

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

// What an earlier write killed before its rename left: the partial file, or the
// temporary file QSaveFile was filling for it (its name, a dot and six letters). Told
// by name as QDir's wildcards would tell them (any case), without building a pattern
// for every write.
void removeLeftovers(const QDir &folder, const QString &partial)
{
    const qsizetype length = partial.size();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const bool leftover = name.startsWith(partial, Qt::CaseInsensitive)
                              && (name.size() == length || (name.size() == length + 7 && name[length] == u'.'));
        if (leftover)
            QFile::remove(folder.filePath(name));
    }
}
} // namespace

QString partialName(const QString &fileName)
{
    return QLatin1Char('.') + fileName + QStringLiteral(".partial");
}

QString writeUtf8(const QString &path, const QString &text)
{
    return writeBytes(path, text.toUtf8());
}

QString writeBytes(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QString partial = folder.filePath(partialName(target.fileName()));
    removeLeftovers(folder, partialName(target.fileName()));

    // No QIODevice::Text: the lines end in "\n" on every platform.
    QSaveFile file(partial);
    if (!file.open(QIODevice::WriteOnly))
        return causeOf(file, "the file could not be created");
    if (file.write(bytes) != bytes.size()) {
        const QString error = causeOf(file, "short write");
        file.cancelWriting();
        return error;
    }
    const qint64 written = bytes.size();
    const QString flushFailure = flush(file, folder.absolutePath(), written);
    if (!flushFailure.isEmpty()) {
        file.cancelWriting();
        return flushFailure;
    }
    // commit() writes the bytes through to the disk before its own rename.
    if (!file.commit()) {
        const QString error = causeOf(file, "commit failed");
        QFile::remove(partial);
        return error;
    }
    if (target.exists())
        QFile::setPermissions(partial, QFile::permissions(path));
    if (const auto &hook = beforeRenameSeam())
        hook(partial);
    // Replaces the earlier file in one step on every platform.
    std::error_code renameError;
    std::filesystem::rename(fsPath(partial), fsPath(path), renameError);
    if (renameError) {
        QFile::remove(partial);
        return QString::fromStdString(renameError.message());
    }
    // A rename can succeed over a file the system did not take whole.
    const qint64 onDisk = QFileInfo(path).size();
    if (onDisk != written) {
        QFile::remove(path);
        return QStringLiteral("only %1 of %2 bytes reached the disk; the short file was removed")
            .arg(onDisk)
            .arg(written);
    }
    return QString();
}

void setFlushForTests(Flush flush)
{
    flushSeam() = std::move(flush);
}

void setBeforeRenameForTests(std::function<void(const QString &partial)> hook)
{
    beforeRenameSeam() = std::move(hook);
}

} // namespace TextFileWriter
