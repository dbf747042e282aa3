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
// path once the file is on disk whole. Nothing after the "Folder required" toast when
// no folder was chosen, and nothing after a "Send failed" toast naming the path and the
// cause when the folder or the file cannot be written. Passes on what writeFile throws.
QCoro::Task<std::optional<QString>> write(DatDownloadType type, FileWrite writeFile, ViewContext context);

// The "Send failed" text of a file that could not be written at path, for why; whether
// the earlier file is gone too (a file the system took short, removed after its rename).
QString writeFailureText(DatDownloadType type, const QString &path, const QString &why, bool earlierFileGone);
// Why a folder cannot be made: a part of it is a file, or its parent takes no writes.
QString folderFailureCause(const QString &folder);

} // namespace ExportFileWriter
