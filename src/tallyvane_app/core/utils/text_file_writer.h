#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole text file as UTF-8 through an atomic replace: a failed or short
// write leaves any earlier file untouched.
namespace TextFileWriter {

// Empty on success, else why the write failed.
QString writeUtf8(const QString &path, const QString &text);
QString writeBytes(const QString &path, const QByteArray &bytes);

} // namespace TextFileWriter
