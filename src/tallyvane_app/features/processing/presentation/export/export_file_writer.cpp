/*
 * Resolves an export folder, runs the caller's writer on the path inside it, and reports what went
 * wrong. Folder and write failures both end up as a cause and a path in two locals, so one block
 * at the end logs them and shows the toast. An empty cause means success so far, which is why the
 * later steps test for it.
 */
#include "features/processing/presentation/export/export_file_writer.h"

#include "core/utils/logger.h"
#include "core/utils/toast_sink.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace ExportFileWriter {

namespace {
QString flowFailureText(DatDownloadType type)
{
    // Any type other than times gets the stocks wording.
    return type == DatDownloadType::times ? QStringLiteral("Failed to export or send processing times.")
                                          : QStringLiteral("Failed to export or send processing stocks.");
}
} // namespace

QString writeFailureText(DatDownloadType type, const QString &path, const QString &why, bool earlierFileGone)
{
    return flowFailureText(type) + QLatin1Char(' ') + DatDownloadLocationService::fileName(type)
           + QStringLiteral(" could not be written to ") + QDir::toNativeSeparators(path) + QStringLiteral(": ")
           + why
           + (earlierFileGone ? QStringLiteral(". No file is left there; nothing was created or marked sent.")
                              : QStringLiteral(". Any earlier file there was left as it was; nothing was created "
                                               "or marked sent."));
}

QString folderFailureCause(const QString &folder)
{
    // The nearest part of the path that exists says why the rest cannot be made.
    QFileInfo existing(QDir::cleanPath(QDir(folder).absolutePath()));
    // Climbs one level at a time: for /data/out/may with only /data present, it stops at /data.
    // The last test ends the loop when a path is its own parent.
    while (!existing.exists() && !existing.isRoot() && existing.absolutePath() != existing.absoluteFilePath())
        existing = QFileInfo(existing.absolutePath());
    const QString at = QDir::toNativeSeparators(existing.absoluteFilePath());
    if (existing.exists() && !existing.isDir())
        return at + QStringLiteral(" is a file, not a folder");
    if (existing.exists() && !existing.isWritable())
        return QStringLiteral("the folder ") + at
               + QStringLiteral(" takes no new files (read-only or no permission)");
    // Reached when the nearest existing part is a writable folder, or when nothing on the path
    // exists. The result is thus never empty, which write() relies on.
    return QStringLiteral("the folder could not be created");
}

// The parameters are taken by value because the coroutine outlives the call expression and uses
// them after it suspends.
QCoro::Task<std::optional<QString>> write(DatDownloadType type, FileWrite writeFile, ViewContext context)
{
    std::optional<QString> folder;
    QString path;
    QString failure;
    QString failedAt;
    bool folderFailed = false;
    try {
        folder = co_await DatDownloadLocationService::resolveDirectory(type);
        if (folder)
            path = co_await DatDownloadLocationService::buildFilePath(type, *folder);
    } catch (const std::runtime_error &) {
        // C++ forbids co_await inside a catch handler, so a flag carries the failure out to where
        // the saved path can be awaited. Other exception types pass through to the caller.
        folderFailed = true;
    }
    if (folderFailed) {
        // The stored folder, or the chosen one, cannot be made.
        const QString stored = co_await DatDownloadLocationService::getSavedPath(type);
        // If resolving threw, folder is empty and the saved path stands in; if building the file
        // path threw, the resolved folder is used.
        failedAt = QDir(folder.value_or(stored)).filePath(DatDownloadLocationService::fileName(type));
        failure = folderFailureCause(folder.value_or(stored));
    }
    // No folder and no exception means none was chosen, which gets its own toast and no log entry.
    if (failure.isEmpty() && !folder) {
        ToastSink::error(
            context,
            QStringLiteral("Please choose a download folder in your profile, or select one when prompted."),
            QStringLiteral("Folder required"));
        co_return std::nullopt;
    }
    bool earlierFileGone = false;
    if (failure.isEmpty()) {
        // Must be read before the write: afterwards, a missing file alone could not tell "removed"
        // from "never there".
        const bool existed = QFileInfo::exists(path);
        failure = writeFile(path);
        failedAt = path;
        // Only a file the system took short after its rename is removed, the earlier one with it.
        earlierFileGone = !failure.isEmpty() && existed && !QFileInfo::exists(path);
    }
    if (!failure.isEmpty()) {
        logger.e(QStringLiteral("Cannot write ") + failedAt + QLatin1Char(':'), failure);
        ToastSink::error(context, writeFailureText(type, failedAt, failure, earlierFileGone),
                         QStringLiteral("Send failed"));
        co_return std::nullopt;
    }
    co_return path;
}

} // namespace ExportFileWriter
