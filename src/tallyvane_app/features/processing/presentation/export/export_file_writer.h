#pragma once

#include "core/utils/dat_download_location_service.h"
#include "qo_widgets/base/view_context.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Where the send flows put their export files.
namespace ExportFileWriter {

// Resolves the kind's export folder (the picker asks when none is stored) and writes
// the file whole through an atomic replace, so a failed write keeps any earlier file.
// Answers the path; nothing after the "Folder required" toast when no folder was
// chosen. Throws std::runtime_error when the folder or the file cannot be written.
QCoro::Task<std::optional<QString>> write(DatDownloadType type, QByteArray bytes, ViewContext context);

} // namespace ExportFileWriter
