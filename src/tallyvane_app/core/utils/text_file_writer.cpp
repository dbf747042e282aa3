#include "core/utils/text_file_writer.h"

#include <QSaveFile>

namespace TextFileWriter {

QString writeUtf8(const QString &path, const QString &text)
{
    return writeBytes(path, text.toUtf8());
}

QString writeBytes(const QString &path, const QByteArray &bytes)
{
    return writePieces(path, bytes, [] { return false; });
}

QString writePieces(const QString &path, const QByteArray &piece, const std::function<bool()> &fillNext)
{
    // No QIODevice::Text: the lines end in "\n" on every platform.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    for (bool more = true; more;) {
        more = fillNext();
        if (file.write(piece) != piece.size()) {
            const QString error = file.errorString();
            file.cancelWriting();
            return error.isEmpty() ? QStringLiteral("short write") : error;
        }
    }
    if (!file.commit())
        return file.errorString().isEmpty() ? QStringLiteral("commit failed") : file.errorString();
    return QString();
}

} // namespace TextFileWriter
