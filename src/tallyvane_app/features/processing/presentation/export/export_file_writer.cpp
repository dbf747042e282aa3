#include "features/processing/presentation/export/export_file_writer.h"

#include "core/utils/toast_sink.h"

#include <stdexcept>

namespace ExportFileWriter {

QCoro::Task<std::optional<QString>> write(DatDownloadType type, FileWrite writeFile, ViewContext context)
{
    const std::optional<QString> folder = co_await DatDownloadLocationService::resolveDirectory(type);
    if (!folder) {
        ToastSink::error(
            context,
            QStringLiteral("Please choose a download folder in your profile, or select one when prompted."),
            QStringLiteral("Folder required"));
        co_return std::nullopt;
    }
    const QString path = co_await DatDownloadLocationService::buildFilePath(type, *folder);
    const QString failure = writeFile(path);
    if (!failure.isEmpty())
        throw std::runtime_error(QStringLiteral("cannot write %1: %2").arg(path, failure).toStdString());
    co_return path;
}

} // namespace ExportFileWriter
