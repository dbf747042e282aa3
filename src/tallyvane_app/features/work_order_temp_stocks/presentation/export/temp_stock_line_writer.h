#pragma once

#include "core/utils/local_clock.h"
#include "core/utils/time_text.h"

#include <QByteArray>
#include <QDateTime>

#include <array>
#include <limits>
#include <optional>

struct WorkOrderTempStockViewModel;

// Writes "upload_stock.dat" lines straight into the file's bytes. The common line
// (ASCII fields, a scan time read when the record was) is written through a pointer
// into room made once per line, its date text taken from a small cache per local
// day; any other line goes through the general field rules. Both give the same bytes.
class TempStockLineWriter
{
public:
    // With checkLength, a line that does not have the length its fields fix is
    // refused (std::length_error) instead of written.
    TempStockLineWriter(QByteArray &out, bool checkLength)
        : m_out(out), m_size(out.size()), m_checkLength(checkLength)
    {
    }

    // Appends the line, after a line feed when it is not the first. Throws
    // std::invalid_argument for an unreadable scan time. The bytes are out's once
    // finish() was called.
    void append(const WorkOrderTempStockViewModel &row);
    void finish();

private:
    // scan: the scan time's reading, nothing for a row without one.
    using Scan = std::optional<TimeText::Reading>;
    bool appendQuick(const WorkOrderTempStockViewModel &row, const Scan &scan);
    void appendGeneral(const WorkOrderTempStockViewModel &row, const Scan &scan);
    // The local date and time of the scan, as ms from 1970-01-01T00:00 of the local
    // clock; the moment of writing for a row without one.
    qint64 wallClockMs(const Scan &scan);
    // "ddMMyyyy" into out; false for a year that does not have four digits.
    bool writeDate(char *out, qint64 julianDay);
    const QDateTime &now();
    // out holds count more bytes beyond what is written.
    void makeRoom(qsizetype count);

    struct CachedDate
    {
        qint64 julianDay = std::numeric_limits<qint64>::min();
        std::array<char, 8> text{};
    };

    QByteArray &m_out;
    qsizetype m_size; // what is written; out may be longer, the room for what follows
    qsizetype m_lines = 0;
    bool m_checkLength;
    LocalClock m_clock;
    QDateTime m_now; // the moment of writing, for rows without a scan time
    std::array<CachedDate, 64> m_dates;
};
