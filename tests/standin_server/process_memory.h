#pragma once

#include <QByteArray>
#include <QtGlobal>

// Memory figures of a running process as Linux reports them in /proc.
namespace ProcessMemory {

// A figure in kB of /proc/<pid>/status, such as "VmRSS" or "VmHWM"; -1 when unreadable.
qint64 kilobytes(qint64 pid, const QByteArray &field);
// Starts the peak ("VmHWM") again from the current resident size.
bool resetPeak(qint64 pid);

} // namespace ProcessMemory
