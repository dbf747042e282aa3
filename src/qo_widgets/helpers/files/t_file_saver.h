#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

// Saves exported bytes into the user's downloads folder. An existing file is never
// replaced: the name gets " (1)", " (2)", ... before its extension. The bytes go
// through QSaveFile, so a failed write leaves no half file behind.
namespace TFileSaver {

QString downloadsFolder();
// The first free path for name.extension in folder.
QString freePath(const QString &folder, const QString &name, const QString &extension);
// The saved file's path, or an empty text when nothing could be written.
QString saveToDownloads(const QByteArray &bytes, const QString &name, const QString &extension,
                        const QString &folder = QString());
// The same, the bytes handed to the file by write as they are made; false from it
// (a write failed) saves nothing.
using Writer = std::function<bool(QIODevice &file)>;
QString saveToDownloads(const Writer &write, const QString &name, const QString &extension,
                        const QString &folder = QString());

} // namespace TFileSaver
