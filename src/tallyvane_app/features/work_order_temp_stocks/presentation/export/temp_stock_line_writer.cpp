/*
 * Turns stock rows into fixed-width lines, appended to one byte buffer through a cursor. append
 * settles the scan time and tries appendQuick, which fills reserved room from cached user and part
 * fields; a row that does not suit it goes to appendGeneral, which builds the same layout by the
 * general padding rules. One writer has to serve a whole run of lines, because the line count, the
 * caches and the current time live in it.
 */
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
// Work order 10, user 5, part 20, stamp 14, quantity 6 and status 1 make 56; the newline between
// lines is not counted.
constexpr int nominalLength = 56;
constexpr qint64 msPerDay = 86'400'000;
constexpr qint64 epochJulianDay = 2'440'588; // 1970-01-01

void userField(QByteArray &bytes, QStringView text)
{
    FixedWidth::appendPadLeft(bytes, text, 5, QLatin1Char('0'));
}
void partField(QByteArray &bytes, QStringView text)
{
    FixedWidth::appendPadRightCut(bytes, text, 20);
}
} // namespace

TempStockLineWriter::TempStockLineWriter(QByteArray &out, bool checkLength)
    : m_cursor(out), m_checkLength(checkLength), m_users(userField), m_parts(partField)
{
}

void TempStockLineWriter::append(const WorkOrderTempStockViewModel &row)
{
    // The newline goes before each line except the first, so the last line is left without one.
    const bool separate = m_lines++ > 0;
    // The scan time as parsedScanTime reads it: local, now when there is none. Kept
    // as a plain number, not an optional passed on through memory.
    qint64 wallMs = 0;
    if (row.scanTime.isBlank()) {
        wallMs = nowWallClockMs();
    } else if (const auto scan = row.scanTime.reading()) {
        wallMs = m_clock.wallClockMs(*scan);
    } else {
        // A scan time that is filled in but unreadable ends the call before a byte of this row is
        // written.
        throw std::invalid_argument("Invalid date format: " + row.scanTime.value().toStdString());
    }
    if (!appendQuick(row, wallMs, separate))
        appendGeneral(row, separate);
}

// Returns false for a row it cannot write. Bytes count only once commit is reached, so a refusal
// halfway drops the newline and digits already placed, and appendGeneral starts again with its own
// separator.
bool TempStockLineWriter::appendQuick(const WorkOrderTempStockViewModel &row, qint64 wallMs, bool separate)
{
    const QStringView workOrder = row.workOrderNumber;
    if (workOrder.size() > quickWorkOrder)
        return false;
    // By the person's pooled record, so its texts are read only the first time.
    const quint64 personKey = row.person.number();
    const FieldBytesCache::Field *found = m_users.find(personKey);
    const FieldBytesCache::Field &user = found ? *found : m_users.insert(personKey, row.person->userNumber.view());
    const FieldBytesCache::Field &part = m_parts.ofPooled(row.partNumber.pooled());
    const int code = TempStockStatusX::code(row.status);
    // The status is written as '0' + code, which yields a digit only for 0 to 9.
    if (!user.fits || !part.fits || code < 0 || code > 9)
        return false;

    char *out = m_cursor.room(roomPerLine);
    if (separate)
        *out++ = '\n';
    out = ByteCursor::fill(out, '0', 10 - workOrder.size());
    for (const QChar c : workOrder) {
        const char16_t u = c.unicode();
        // Control characters become blanks and other characters count by code
        // point: the general rules handle those.
        if (u < 0x20 || u >= 0x7f)
            return false;
        *out++ = char(u);
    }
    out = FieldBytesCache::copy(out, user);
    out = FieldBytesCache::copy(out, part);
    if (!m_clock.writeStamp(out, wallMs))
        return false;
    out += 14;

    if (row.quantity >= 0 && row.quantity <= 999'999) {
        // The usual quantity fills its six digits.
        const auto quantity = quint32(row.quantity);
        // Two digits at a time: 12345 gives 1, 23 and 45, written as 012345.
        FixedWidth::writeTwoDigits(out, quantity / 10'000);
        FixedWidth::writeTwoDigits(out + 2, quantity / 100 % 100);
        FixedWidth::writeTwoDigits(out + 4, quantity % 100);
        out += 6;
    } else {
        char digits[16];
        // A negative quantity keeps its sign behind the zeros: -5 has length 2, so four zeros go
        // first and the field reads 0000-5.
        const auto quantity = std::to_chars(digits, digits + sizeof digits, row.quantity);
        const qsizetype quantityLength = quantity.ptr - digits;
        out = ByteCursor::fill(out, '0', 6 - quantityLength);
        std::memcpy(out, digits, size_t(quantityLength));
        out += quantityLength;
    }
    *out++ = char('0' + code);
    m_cursor.commit(out);
    return true;
}

void TempStockLineWriter::appendGeneral(const WorkOrderTempStockViewModel &row, bool separate)
{
    using namespace FixedWidth;
    if (separate)
        m_cursor.put("\n");
    QByteArray line;
    line.reserve(nominalLength + 8);
    const QLatin1Char zero('0');
    const QStringView userNumber = row.person->userNumber.view();
    appendPadLeft(line, row.workOrderNumber, 10, zero);
    appendPadLeft(line, userNumber, 5, zero);
    appendPadRightCut(line, row.partNumber, 20);
    if (!row.scanTime.isBlank())
        m_clock.appendStamp(line, row.scanTime.value());
    else
        appendLocalStamp(line, now());
    const QString quantity = QString::number(row.quantity);
    appendPadLeft(line, quantity, 6, zero);
    line += QByteArray::number(TempStockStatusX::code(row.status));
    // Whatever the check finds, the line so far counts.
    m_cursor.put(line);
    if (!m_checkLength)
        return;
    // The fixed widths, and the whole of a work-order number, user number or
    // quantity that is longer than its width.
    const qsizetype expected = nominalLength - 10 - 5 - 6
                               + std::max<qsizetype>(10, characterCount(row.workOrderNumber))
                               + std::max<qsizetype>(5, characterCount(userNumber))
                               + std::max<qsizetype>(6, quantity.size());
    // A work order of 12 characters with the other fields within their widths gives 35 + 12 + 5 +
    // 6 = 58. The line is already in the output when this check runs.
    requireLength(line, expected, "upload_stock.dat");
}

qint64 TempStockLineWriter::nowWallClockMs()
{
    const QDateTime &at = now();
    // Local date and time counted as if they had no offset: one second past midnight on 1970-01-02
    // gives 86,401,000.
    return (at.date().toJulianDay() - epochJulianDay) * msPerDay + at.time().msecsSinceStartOfDay();
}

const QDateTime &TempStockLineWriter::now()
{
    // The clock is read once, at the first row without a scan time, so all such rows carry the
    // same stamp whichever path writes them.
    if (!m_now.isValid())
        m_now = QDateTime::currentDateTime();
    return m_now;
}
