#include "features/work_order_temp_times/presentation/export/temp_time_line_writer.h"

#include "core/utils/fixed_width.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include <QDateTime>

#include <bit>
#include <cstring>

namespace {
using Row = WorkOrderTempTimeViewModel;
constexpr int nominalLength = 58;
constexpr qint64 msPerDay = 86'400'000;
constexpr qint64 epochJulianDay = 2'440'588; // 1970-01-01

void operationField(QByteArray &bytes, QStringView text)
{
    FixedWidth::appendPadLeftKeepLast(bytes, text.trimmed(), 4, QLatin1Char('0'));
}
void centreField(QByteArray &bytes, QStringView text)
{
    FixedWidth::appendPadRightCut(bytes, text, 4);
}
void userField(QByteArray &bytes, QStringView text)
{
    FixedWidth::appendPadLeft(bytes, text, 5, QLatin1Char('0'));
}
void activityField(QByteArray &bytes, QStringView text)
{
    FixedWidth::appendPadRightCut(bytes, text, 6);
}
void hoursField(QByteArray &bytes, QStringView text)
{
    FixedWidth::appendPadLeft(bytes, text, 4, QLatin1Char('0'));
}

QString hoursText(double hours)
{
    return QString::number(hours, 'f', 1);
}

// The operation number as effectiveOperationNumber() gives it, without a copy.
QStringView operationOf(const Row &row)
{
    const QStringView own = row.operationNumber.view().trimmed();
    return own.isEmpty() ? row.operatorNumber.view().trimmed() : own;
}

} // namespace

TempTimeLineWriter::TempTimeLineWriter(QByteArray &out)
    : m_cursor(out),
      m_operations(operationField),
      m_centres(centreField),
      m_users(userField),
      m_activities(activityField),
      m_hours(hoursField)
{
}

void TempTimeLineWriter::append(const Row &row)
{
    if (appendQuick(row))
        return;
    const QByteArray line = generalLine(row);
    // The fixed widths, and the whole of a work-order number, user number or hours
    // text that is longer than its width.
    using FixedWidth::characterCount;
    const qsizetype expected = nominalLength - 10 - 5 - 4
                               + std::max<qsizetype>(10, characterCount(row.workOrderNumber.view()))
                               + std::max<qsizetype>(5, characterCount(row.person->userNumber.view()))
                               + std::max<qsizetype>(4, characterCount(hoursText(row.hours)));
    FixedWidth::requireLength(line, expected, "upload.dat");
    m_cursor.put(line);
    m_cursor.put("\n");
}

void TempTimeLineWriter::appendGeneral(const Row &row)
{
    m_cursor.put(generalLine(row));
}

QByteArray TempTimeLineWriter::generalLine(const Row &row)
{
    using namespace FixedWidth;
    QByteArray line;
    line.reserve(nominalLength + 8);
    const QLatin1Char zero('0');
    appendPadLeft(line, row.workOrderNumber.view(), 10, zero);
    appendPadLeftKeepLast(line, operationOf(row), 4, zero);
    appendPadRightCut(line, row.workCentre->workCentreCode.view(), 4);
    appendBlanks(line, 7);
    appendPadLeft(line, row.person->userNumber.view(), 5, zero);
    if (const auto end = row.endTime.reading())
        m_clock.appendStampAt(line, *end);
    else if (row.endTime)
        m_clock.appendStamp(line, row.endTime.toString()); // throws: no valid time
    else
        appendLocalStamp(line, now());
    appendBlanks(line, 4);
    appendPadLeft(line, hoursText(row.hours), 4, zero);
    appendPadRightCut(line, row.activity->classificationCode.view(), 6);
    return line;
}

bool TempTimeLineWriter::appendQuick(const Row &row)
{
    const QStringView workOrder = row.workOrderNumber.view();
    if (workOrder.size() > quickWorkOrder)
        return false;
    qint64 endMs = 0;
    if (row.endTime.isNull()) {
        const QDateTime &at = now();
        endMs = (at.date().toJulianDay() - epochJulianDay) * msPerDay + at.time().msecsSinceStartOfDay();
    } else if (const auto end = row.endTime.reading()) {
        endMs = m_clock.wallClockMs(*end);
    } else {
        return false;
    }
    // The operation number as effectiveOperationNumber() gives it.
    // By the pooled texts' and records' numbers, so their texts are read only the first time.
    const Field *operation = &m_operations.ofInterned(row.operationNumber);
    if (operation->blank)
        operation = &m_operations.ofInterned(row.operatorNumber);
    const Field &centre = m_centres.of(row.workCentre.number(),
                                       [&row] { return row.workCentre->workCentreCode.view(); });
    const Field &user = m_users.of(row.person.number(), [&row] { return row.person->userNumber.view(); });
    const Field &activity = m_activities.of(row.activity.number(),
                                            [&row] { return row.activity->classificationCode.view(); });
    const Field &hours = hoursOf(row.hours);
    if (!operation->fits || !centre.fits || !user.fits || !activity.fits || !hours.fits)
        return false;

    // Room for the longest such line, and for the whole blocks the fills and copies store.
    char *out = m_cursor.room(roomPerLine);
    out = ByteCursor::fill(out, '0', 10 - workOrder.size());
    for (const QChar c : workOrder) {
        const char16_t u = c.unicode();
        // Control characters become blanks and other characters count by code
        // point: the general rules handle those.
        if (u < 0x20 || u >= 0x7f)
            return false;
        *out++ = char(u);
    }
    const auto copy = [&out](const Field &field) { out = FieldBytesCache::copy(out, field); };
    copy(*operation);
    copy(centre);
    out = ByteCursor::fill(out, ' ', 7);
    copy(user);
    // A year past 9999 is written whole by the general rules, which refuse the line.
    if (!m_clock.writeStamp(out, endMs))
        return false;
    out = ByteCursor::fill(out + 14, ' ', 4);
    copy(hours);
    copy(activity);
    *out++ = '\n';
    m_cursor.commit(out);
    return true;
}

const TempTimeLineWriter::Field &TempTimeLineWriter::hoursOf(double hours)
{
    // By the bits: -0.0 and 0.0 are two texts.
    const auto bits = std::bit_cast<quint64>(hours);
    const Field *field = m_hours.find(bits);
    return field ? *field : m_hours.insert(bits, hoursText(hours));
}

const QDateTime &TempTimeLineWriter::now()
{
    if (!m_now.isValid())
        m_now = QDateTime::currentDateTime();
    return m_now;
}
