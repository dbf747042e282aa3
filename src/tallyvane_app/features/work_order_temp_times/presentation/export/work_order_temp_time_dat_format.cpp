#include "features/work_order_temp_times/presentation/export/work_order_temp_time_dat_format.h"

#include "core/utils/fixed_width.h"
#include "core/utils/local_clock.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {
constexpr int nominalLength = 58;

// The hours field, padded, made once per distinct value: a file repeats a few.
class HoursTexts
{
public:
    struct Field
    {
        QByteArray padded;
        qsizetype characters = 0; // of the one-decimal text, before padding
    };
    const Field &of(double hours)
    {
        const auto bits = std::bit_cast<quint64>(hours);
        if (m_last && bits == m_lastBits)
            return *m_last;
        auto it = m_fields.constFind(bits);
        if (it == m_fields.cend()) {
            const QString text = QString::number(hours, 'f', 1);
            Field field{QByteArray(), FixedWidth::characterCount(text)};
            FixedWidth::appendPadLeft(field.padded, text, 4, QLatin1Char('0'));
            it = m_fields.insert(bits, field);
        }
        m_lastBits = bits;
        m_last = &*it; // entries stay where they are until the next insert
        return *it;
    }

private:
    QHash<quint64, Field> m_fields; // by the bits: -0.0 and 0.0 are two texts
    quint64 m_lastBits = 0;
    const Field *m_last = nullptr;
};

// What one file's lines share: the local clock, the hours texts and the room for one
// end stamp.
struct LineWriter
{
    LocalClock clock;
    HoursTexts hours;
};

// Printable ASCII only: one byte per character, nothing to clean, no pairs to count.
bool isPlainAscii(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
}

// The line of a row whose texts are all printable ASCII, with its line feed, written
// byte by byte into a buffer and appended once: the common case, without the
// per-field appends of appendLine. Every field has its fixed width by construction.
// Gives false (and writes nothing) for any other row.
bool appendPlainLine(QByteArray &bytes, const WorkOrderTempTimeViewModel &row, LineWriter &writer,
                     const HoursTexts::Field &hours)
{
    const QStringView workOrder = row.workOrderNumber.view();
    const QStringView ownOperation = row.operationNumber.view().trimmed();
    const QStringView operation = ownOperation.isEmpty() ? row.operatorNumber.view().trimmed() : ownOperation;
    const QStringView centre = row.workCentreCode.view();
    const QStringView user = row.userNumber.view();
    const QStringView activity = row.classificationCode.view();
    const auto end = row.endTime.reading();
    // Lengths a short buffer holds; anything longer goes the general way.
    if (!end || workOrder.size() > 32 || user.size() > 32 || hours.padded.size() > 16 || !isPlainAscii(workOrder)
        || !isPlainAscii(operation) || !isPlainAscii(centre) || !isPlainAscii(user) || !isPlainAscii(activity))
        return false;
    char buffer[160];
    char *to = buffer;
    const auto fill = [&to](char c, qsizetype count) {
        for (qsizetype i = 0; i < count; ++i)
            *to++ = c;
    };
    const auto put = [&to](QStringView text) {
        for (const QChar c : text)
            *to++ = static_cast<char>(c.unicode());
    };
    fill('0', 10 - workOrder.size());
    put(workOrder);
    const QStringView lastFour = operation.size() > 4 ? operation.last(4) : operation;
    fill('0', 4 - lastFour.size());
    put(lastFour);
    const QStringView centreCut = centre.first(std::min<qsizetype>(centre.size(), 4));
    put(centreCut);
    fill(' ', 4 - centreCut.size() + 7);
    fill('0', 5 - user.size());
    put(user);
    // A year past 9999 is written whole; the general way then refuses the line.
    if (writer.clock.writeStampAt(to, *end) != 14)
        return false;
    to += 14;
    fill(' ', 4);
    std::memcpy(to, hours.padded.constData(), static_cast<std::size_t>(hours.padded.size()));
    to += hours.padded.size();
    const QStringView activityCut = activity.first(std::min<qsizetype>(activity.size(), 6));
    put(activityCut);
    fill(' ', 6 - activityCut.size());
    *to++ = '\n';
    bytes.append(buffer, to - buffer);
    return true;
}

void appendLine(QByteArray &line, const WorkOrderTempTimeViewModel &row, LineWriter &writer,
                const HoursTexts::Field &hours)
{
    using namespace FixedWidth;
    const QLatin1Char zero('0');
    appendPadLeft(line, row.workOrderNumber.view(), 10, zero);
    // The operation number as effectiveOperationNumber() gives it, without a copy.
    const QStringView operation = row.operationNumber.view().trimmed();
    appendPadLeftKeepLast(line, operation.isEmpty() ? row.operatorNumber.view().trimmed() : operation, 4, zero);
    appendPadRightCut(line, row.workCentreCode.view(), 4);
    appendBlanks(line, 7);
    appendPadLeft(line, row.userNumber.view(), 5, zero);
    // The end as the workstation's clock shows it; now when the record has none.
    if (const auto end = row.endTime.reading())
        writer.clock.appendStampAt(line, *end);
    else if (row.endTime)
        writer.clock.appendStamp(line, row.endTime.toString()); // throws: no valid time
    else
        appendLocalStamp(line, QDateTime::currentDateTime());
    appendBlanks(line, 4);
    line += hours.padded;
    appendPadRightCut(line, row.classificationCode.view(), 6);
}

// The fixed widths, and the whole of a work-order number, user number or hours text
// that is longer than its width.
qsizetype fixedLength(const WorkOrderTempTimeViewModel &row, const HoursTexts::Field &hours)
{
    using FixedWidth::characterCount;
    const auto atLeast = [](qsizetype width, qsizetype length) { return std::max(width, length); };
    return nominalLength - 10 - 5 - 4 + atLeast(10, characterCount(row.workOrderNumber.view()))
           + atLeast(5, characterCount(row.userNumber.view())) + atLeast(4, hours.characters);
}
} // namespace

namespace WorkOrderTempTimeDatFormat {

QString toDatString(const WorkOrderTempTimeViewModel &row)
{
    QByteArray line;
    line.reserve(nominalLength + 8);
    LineWriter writer;
    appendLine(line, row, writer, writer.hours.of(row.hours));
    return QString::fromUtf8(line);
}

QByteArray toDatFile(const QList<WorkOrderTempTimeViewModel> &rows)
{
    // Straight into the bytes written: a text of 100,000 lines and its UTF-8 copy
    // would be three times the memory to fill.
    QByteArray bytes;
    bytes.reserve(rows.size() * (nominalLength + 1));
    LineWriter writer;
    for (const WorkOrderTempTimeViewModel &row : rows) {
        const qsizetype start = bytes.size();
        const HoursTexts::Field &hours = writer.hours.of(row.hours);
        if (appendPlainLine(bytes, row, writer, hours))
            continue;
        appendLine(bytes, row, writer, hours);
        FixedWidth::requireLength(QByteArrayView(bytes).sliced(start), fixedLength(row, hours), "upload.dat");
        bytes += '\n';
    }
    return bytes;
}

} // namespace WorkOrderTempTimeDatFormat
