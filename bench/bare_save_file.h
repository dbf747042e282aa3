#pragma once

#include <QByteArray>
#include <QList>
#include <QSaveFile>
#include <QString>

// The baseline of an export file: its bytes, ready made, through a bare QSaveFile in
// the pieces the export writes, so the two make the same write calls and differ only
// in making the lines.
class BareSaveFile
{
public:
    // Cut after every linesPerPiece-th line feed, found here rather than while timed.
    BareSaveFile(QByteArray bytes, qsizetype linesPerPiece) : m_bytes(std::move(bytes))
    {
        qsizetype lines = 0;
        for (qsizetype i = 0; i < m_bytes.size(); ++i) {
            if (m_bytes[i] == '\n' && ++lines % linesPerPiece == 0)
                m_cuts.append(i + 1);
        }
        if (m_cuts.isEmpty() || m_cuts.last() != m_bytes.size())
            m_cuts.append(m_bytes.size());
    }

    void write(const QString &path) const
    {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        qsizetype from = 0;
        for (const qsizetype to : m_cuts) {
            file.write(m_bytes.constData() + from, to - from);
            from = to;
        }
        file.commit();
    }

private:
    QByteArray m_bytes;
    QList<qsizetype> m_cuts;
};
