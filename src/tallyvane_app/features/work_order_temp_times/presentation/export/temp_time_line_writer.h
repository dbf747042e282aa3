#pragma once

#include "core/utils/byte_cursor.h"
#include "core/utils/field_bytes_cache.h"
#include "core/utils/local_clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringView>

struct WorkOrderTempTimeViewModel;

// Writes "upload.dat" lines straight into the file's bytes. The fields of pooled texts
// (operation, work centre, user number, activity) are written by the general field
// rules once per distinct text and copied after, the hours once per distinct value;
// the work-order number and the end stamp are written through a pointer. A line the
// quick way cannot take (a work-order number that is not short printable ASCII, an
// end time kept as an unusual text, a year without four digits, a long field) goes
// through the general rules and its length check. Both give the same bytes.
class TempTimeLineWriter
{
    // Longer work-order numbers, and fields of more bytes, go the general way.
    static constexpr qsizetype quickWorkOrder = 24;
    static constexpr qsizetype fieldCapacity = FieldBytesCache::capacity;

public:
    // The room a line takes beyond the bytes written so far: reserve it with the file.
    static constexpr qsizetype roomPerLine = quickWorkOrder + 7 + 14 + 4 + 1 + 5 * fieldCapacity
                                             + ByteCursor::fillBlock;

    explicit TempTimeLineWriter(QByteArray &out);

    // The line and its line feed. Throws std::invalid_argument for an end time that is
    // no ISO 8601 time, std::length_error for a line that does not have the length its
    // fields fix, so no file with a shifted field is written.
    void append(const WorkOrderTempTimeViewModel &row);
    // The line by the general rules alone, without line feed or length check.
    void appendGeneral(const WorkOrderTempTimeViewModel &row);
    void finish() { m_cursor.finish(); }
    // The bytes so far were handed on; the next line starts the array again.
    void restart() { m_cursor.restart(); }

private:
    using Field = FieldBytesCache::Field;

    bool appendQuick(const WorkOrderTempTimeViewModel &row);
    QByteArray generalLine(const WorkOrderTempTimeViewModel &row);
    const Field &hoursOf(double hours);
    // The moment of writing, taken once per file, for rows without an end time.
    const QDateTime &now();

    ByteCursor m_cursor;
    LocalClock m_clock;
    QDateTime m_now;
    FieldBytesCache m_operations;
    FieldBytesCache m_centres;
    FieldBytesCache m_users;
    FieldBytesCache m_activities;
    FieldBytesCache m_hours; // by the double's bits
};
