/*
 * Reads and resets a process's memory figures through its files under /proc, which only Linux
 * provides.
 */
#include "standin_server/process_memory.h"

#include <QFile>
#include <QList>
#include <QString>

qint64 ProcessMemory::kilobytes(qint64 pid, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The colon rules out longer names with the same start. "VmRSS:  1234 kB" is cut to "1234
        // kB" and gives 1234.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

bool ProcessMemory::resetPeak(qint64 pid)
{
    QFile clear(QStringLiteral("/proc/%1/clear_refs").arg(pid));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
