#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Writes a whole text file as UTF-8 through an atomic replace: a failed or short
// write leaves any earlier file untouched.
namespace TextFileWriter {

// Empty on success, else why the write failed.
QString writeUtf8(const QString &path, const QString &text);
QString writeBytes(const QString &path, const QByteArray &bytes);
// The same, the file's bytes made piece by piece into `piece`: fillNext puts the next
// piece there and answers whether another follows. A large file so never sits whole in
// memory, and each piece is still in the cache when it is copied out. What fillNext
// throws passes through, the earlier file left as it was.
QString writePieces(const QString &path, const QByteArray &piece, const std::function<bool()> &fillNext);

} // namespace TextFileWriter
