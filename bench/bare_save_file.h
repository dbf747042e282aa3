#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// The baseline of an export file: its bytes, ready made, through a bare QSaveFile in
// one write as the export writes them, so the two differ only in making the lines.
class BareSaveFile
{
public:
    explicit BareSaveFile(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    void write(const QString &path) const
    {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(m_bytes);
        file.commit();
    }

private:
    QByteArray m_bytes;
};
