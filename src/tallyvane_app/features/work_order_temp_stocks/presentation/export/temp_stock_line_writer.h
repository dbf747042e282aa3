#pragma once

#include "core/utils/byte_cursor.h"
#include "core/utils/field_bytes_cache.h"
#include "core/utils/local_clock.h"

#include <QByteArray>
#include <QDateTime>

struct WorkOrderTempStockViewModel;

// Writes "upload_stock.dat" lines straight into the file's bytes. The user and part
// numbers (pooled texts) are written by the general field rules once per distinct
// text and copied after; the work-order number, the scan stamp, the quantity and the
// status through a pointer. Any other line (a work-order number that is not short
// printable ASCII, a long field, a scan time kept as an unusual text, a year without
// four digits, a status code of more than one digit) goes through the general
// rules. Both give the same bytes.
class TempStockLineWriter
{
    // Longer work-order numbers go the general way.
    static constexpr qsizetype quickWorkOrder = 24;

public:
    // The room a line takes beyond the bytes written so far: reserve it with the file.
    static constexpr qsizetype roomPerLine = 1 + quickWorkOrder + 2 * FieldBytesCache::capacity + 14 + 16 + 1
                                             + ByteCursor::fillBlock;

    // With checkLength, a line that does not have the length its fields fix is
    // refused (std::length_error) instead of written.
    TempStockLineWriter(QByteArray &out, bool checkLength);

    // Appends the line, after a line feed when it is not the first. Throws
    // std::invalid_argument for an unreadable scan time. The bytes are out's once
    // finish() was called.
    void append(const WorkOrderTempStockViewModel &row);
    void finish() { m_cursor.finish(); }
    // The bytes so far were handed on; the next line starts the array again.
    void restart() { m_cursor.restart(); }

private:
    // wallMs: the scan's local date and time, as ms from 1970-01-01T00:00 of the
    // local clock; the moment of writing for a row without one.
    bool appendQuick(const WorkOrderTempStockViewModel &row, qint64 wallMs, bool separate);
    void appendGeneral(const WorkOrderTempStockViewModel &row, bool separate);
    qint64 nowWallClockMs();
    const QDateTime &now();

    ByteCursor m_cursor;
    qsizetype m_lines = 0;
    bool m_checkLength;
    LocalClock m_clock;
    QDateTime m_now; // the moment of writing, for rows without a scan time
    FieldBytesCache m_users;
    FieldBytesCache m_parts;
};
