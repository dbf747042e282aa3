#pragma once

#include "core/utils/dat_download_location_service.h"
#include "qo_widgets/base/view_context.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// Where the send flows put their export files.
namespace ExportFileWriter {

// Writes the file at a path through an atomic replace: empty on success, else why not.
using FileWrite = std::function<QString(const QString &path)>;

// Resolves the kind's export folder (the picker asks when none is stored) and writes
// the file there with writeFile, so a failed write keeps any earlier file. Answers the
// path; nothing after the "Folder required" toast when no folder was chosen. Throws
// std::runtime_error when the folder or the file cannot be written, and passes on what
// writeFile throws.
QCoro::Task<std::optional<QString>> write(DatDownloadType type, FileWrite writeFile, ViewContext context);

} // namespace ExportFileWriter
