#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QFileDevice;

// Writes a whole text file as UTF-8 through an atomic replace: a failed or short
// write leaves any earlier file untouched. A write counts only once every byte is on
// disk: the buffer is flushed and checked before the rename, and the size of the file
// renamed into place is read back. The bytes are made under a name of their own
// (partialName) that no one watching the folder for the file takes; a kill before the
// rename leaves at most that, and the next write of the file removes it.
namespace TextFileWriter {

// Empty on success, else why the write failed.
QString writeUtf8(const QString &path, const QString &text);
QString writeBytes(const QString &path, const QByteArray &bytes);

// The name the bytes of `fileName` are made under before the rename:
// ".upload.dat.partial" for "upload.dat".
QString partialName(const QString &fileName);

// Test seam: stands in for the flush before the rename; answers empty when every byte
// reached the file, else why not. Empty to restore the device's own flush.
using Flush = std::function<QString(QFileDevice &file)>;
void setFlushForTests(Flush flush);
// Test seam: called with the partial file's path once it is complete, right before it
// is renamed over the file. Empty for none.
void setBeforeRenameForTests(std::function<void(const QString &partial)> hook);

} // namespace TextFileWriter
