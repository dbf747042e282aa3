#include "features/work_order_temp_stocks/presentation/export/temp_stock_line_writer.h"

#include "core/utils/fixed_width.h"
#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {
constexpr int nominalLength = 56;
constexpr qint64 msPerDay = 86'400'000;
constexpr qint64 epochJulianDay = 2'440'588; // 1970-01-01

qint64 floorDiv(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

void twoDigits(char *out, int value)
{
    out[0] = char('0' + value / 10);
    out[1] = char('0' + value % 10);
}

// Printable ASCII copied one byte a character; false at anything else (control
// characters become blanks and other characters count by code point: the general
// rules handle those).
bool copyPrintable(char *&out, QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7f)
            return false;
        *out++ = char(u);
    }
    return true;
}

// The fields' fills (at most 20) as one block store; the room behind out is there.
constexpr qsizetype fillBlock = 32;
void fill(char *&out, char with, qsizetype count)
{
    if (count <= 0)
        return;
    char block[fillBlock];
    std::memset(block, with, sizeof block);
    std::memcpy(out, block, sizeof block);
    out += count;
}

bool padLeft(char *&out, QStringView text, qsizetype width)
{
    fill(out, '0', width - text.size());
    return copyPrintable(out, text);
}

QStringView userNumberOf(const WorkOrderTempStockViewModel &row)
{
    return row.userNumber.view();
}
} // namespace

void TempStockLineWriter::append(const WorkOrderTempStockViewModel &row)
{
    if (m_lines++ > 0) {
        makeRoom(1);
        m_out.data()[m_size++] = '\n';
    }
    // The scan time as parsedScanTime reads it: local, now when there is none.
    Scan scan;
    if (!row.scanTime.isBlank()) {
        scan = row.scanTime.reading();
        if (!scan)
            throw std::invalid_argument("Invalid date format: " + row.scanTime.value().toStdString());
    }
    if (!appendQuick(row, scan))
        appendGeneral(row, scan);
}

bool TempStockLineWriter::appendQuick(const WorkOrderTempStockViewModel &row, const Scan &scan)
{
    const QStringView workOrder = row.workOrderNumber;
    const QStringView userNumber = userNumberOf(row);
    // Room for the longest such line (the two numbers written whole, a quantity of
    // eleven characters) and for the whole blocks the fills store.
    makeRoom(nominalLength + workOrder.size() + userNumber.size() + 16 + fillBlock);
    char *out = m_out.data() + m_size;

    if (!padLeft(out, workOrder, 10) || !padLeft(out, userNumber, 5))
        return false;
    const QStringView partNumber = row.partNumber;
    const QStringView part = partNumber.first(std::min<qsizetype>(partNumber.size(), 20));
    if (!copyPrintable(out, part))
        return false;
    fill(out, ' ', 20 - part.size());

    const qint64 wallMs = wallClockMs(scan);
    const qint64 day = floorDiv(wallMs, msPerDay);
    if (!writeDate(out, epochJulianDay + day))
        return false;
    out += 8;
    const int seconds = int((wallMs - day * msPerDay) / 1000);
    twoDigits(out, seconds / 3600);
    twoDigits(out + 2, seconds / 60 % 60);
    twoDigits(out + 4, seconds % 60);
    out += 6;

    char digits[16];
    const auto quantity = std::to_chars(digits, digits + sizeof digits, row.quantity);
    const qsizetype quantityLength = quantity.ptr - digits;
    fill(out, '0', 6 - quantityLength);
    std::memcpy(out, digits, size_t(quantityLength));
    out += quantityLength;

    const int code = TempStockStatusX::code(row.status);
    if (code < 0 || code > 9)
        return false;
    *out++ = char('0' + code);
    m_size = out - m_out.data();
    return true;
}

void TempStockLineWriter::appendGeneral(const WorkOrderTempStockViewModel &row, const Scan &scan)
{
    using namespace FixedWidth;
    m_out.resize(m_size);
    const qsizetype start = m_size;
    // Whatever happens below, the line so far counts.
    struct Sync
    {
        TempStockLineWriter &writer;
        ~Sync() { writer.m_size = writer.m_out.size(); }
    } sync{*this};
    const QLatin1Char zero('0');
    const QStringView userNumber = userNumberOf(row);
    appendPadLeft(m_out, row.workOrderNumber, 10, zero);
    appendPadLeft(m_out, userNumber, 5, zero);
    appendPadRightCut(m_out, row.partNumber, 20);
    if (scan)
        m_clock.appendStamp(m_out, row.scanTime.value());
    else
        appendLocalStamp(m_out, now());
    const QString quantity = QString::number(row.quantity);
    appendPadLeft(m_out, quantity, 6, zero);
    m_out += QByteArray::number(TempStockStatusX::code(row.status));
    if (!m_checkLength)
        return;
    // The fixed widths, and the whole of a work-order number, user number or
    // quantity that is longer than its width.
    const qsizetype expected = nominalLength - 10 - 5 - 6
                               + std::max<qsizetype>(10, characterCount(row.workOrderNumber))
                               + std::max<qsizetype>(5, characterCount(userNumber))
                               + std::max<qsizetype>(6, quantity.size());
    requireLength(QByteArrayView(m_out).sliced(start), expected, "upload_stock.dat");
}

qint64 TempStockLineWriter::wallClockMs(const Scan &scan)
{
    if (!scan) {
        const QDateTime &at = now();
        return (at.date().toJulianDay() - epochJulianDay) * msPerDay + at.time().msecsSinceStartOfDay();
    }
    return scan->zoned ? scan->ms + m_clock.offsetSecondsAt(scan->ms) * 1000LL : scan->ms;
}

bool TempStockLineWriter::writeDate(char *out, qint64 julianDay)
{
    CachedDate &cached = m_dates[std::size_t(julianDay) % m_dates.size()];
    if (cached.julianDay != julianDay) {
        const QDate date = QDate::fromJulianDay(julianDay);
        if (date.year() < 1 || date.year() > 9999)
            return false;
        twoDigits(cached.text.data(), date.day());
        twoDigits(cached.text.data() + 2, date.month());
        twoDigits(cached.text.data() + 4, date.year() / 100);
        twoDigits(cached.text.data() + 6, date.year() % 100);
        cached.julianDay = julianDay;
    }
    std::memcpy(out, cached.text.data(), cached.text.size());
    return true;
}

void TempStockLineWriter::makeRoom(qsizetype count)
{
    // The room reserved at first, then as QByteArray grows: not line by line.
    if (m_out.size() < m_size + count)
        m_out.resize(std::max(m_size + count, m_out.capacity()));
}

void TempStockLineWriter::finish()
{
    m_out.resize(m_size);
}

const QDateTime &TempStockLineWriter::now()
{
    if (!m_now.isValid())
        m_now = QDateTime::currentDateTime();
    return m_now;
}
