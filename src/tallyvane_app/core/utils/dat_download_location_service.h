#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

enum class DatDownloadType { times, stock };

// The export folder per export kind, kept in the preference store.
class DatDownloadLocationService
{
public:
    static QString preferenceKey(DatDownloadType type);
    static QString fileName(DatDownloadType type);
    static QString pickerTitle(DatDownloadType type);
    static QString typeName(DatDownloadType type); // "DatDownloadType.times"

    static QCoro::Task<QString> getSavedPath(DatDownloadType type);
    static QCoro::Task<> setSavedPath(DatDownloadType type, QString path);
    static QCoro::Task<std::optional<QString>> pickDirectory(QString title);
    static QCoro::Task<std::optional<QString>> resolveDirectory(DatDownloadType type);
    // Throws std::runtime_error when the folder cannot be created.
    static QCoro::Task<QString> buildFilePath(DatDownloadType type, QString directory);

    // The folder picker: the application binds the system's at start-up, tests answer it
    // themselves. Answers nothing on cancel; with none bound every pick is cancelled.
    using DirectoryPicker = std::function<QCoro::Task<std::optional<QString>>(QString title)>;
    static void setDirectoryPicker(DirectoryPicker picker);
};
