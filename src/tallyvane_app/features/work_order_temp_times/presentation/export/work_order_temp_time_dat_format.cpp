#include "features/work_order_temp_times/presentation/export/work_order_temp_time_dat_format.h"

#include "core/utils/fixed_width.h"
#include "core/utils/local_clock.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

#include <algorithm>

namespace {
constexpr int nominalLength = 58;

// The one-decimal hours text, made once per distinct value: a file repeats a few.
class HoursTexts
{
public:
    const QString &of(double hours)
    {
        if (m_text.isNull() || hours != m_hours) {
            m_hours = hours;
            m_text = QString::number(hours, 'f', 1);
        }
        return m_text;
    }

private:
    double m_hours = 0.0;
    QString m_text;
};

// What one file's lines share: the local clock and the hours texts.
struct LineWriter
{
    LocalClock clock;
    HoursTexts hours;
};

void appendLine(QByteArray &line, const WorkOrderTempTimeViewModel &row, LineWriter &writer, const QString &hours)
{
    using namespace FixedWidth;
    const QLatin1Char zero('0');
    appendPadLeft(line, row.workOrderNumber, 10, zero);
    // The operation number as effectiveOperationNumber() gives it, without a copy.
    const QStringView operation = QStringView(row.operationNumber).trimmed();
    appendPadLeftKeepLast(line, operation.isEmpty() ? QStringView(row.operatorNumber).trimmed() : operation, 4,
                          zero);
    appendPadRightCut(line, row.workCentreCode, 4);
    appendBlanks(line, 7);
    appendPadLeft(line, row.userNumber ? QStringView(*row.userNumber) : QStringView(), 5, zero);
    // The end as the workstation's clock shows it; now when the record has none.
    if (row.endTime)
        writer.clock.appendStamp(line, *row.endTime);
    else
        appendLocalStamp(line, QDateTime::currentDateTime());
    appendBlanks(line, 4);
    appendPadLeft(line, hours, 4, zero);
    appendPadRightCut(line, row.classificationCode, 6);
}

// The fixed widths, and the whole of a work-order number, user number or hours text
// that is longer than its width.
qsizetype fixedLength(const WorkOrderTempTimeViewModel &row, const QString &hours)
{
    using FixedWidth::characterCount;
    const auto atLeast = [](qsizetype width, qsizetype length) { return std::max(width, length); };
    const qsizetype userLength = row.userNumber ? characterCount(*row.userNumber) : 0;
    return nominalLength - 10 - 5 - 4 + atLeast(10, characterCount(row.workOrderNumber)) + atLeast(5, userLength)
           + atLeast(4, characterCount(hours));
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
        const QString &hours = writer.hours.of(row.hours);
        appendLine(bytes, row, writer, hours);
        FixedWidth::requireLength(QByteArrayView(bytes).sliced(start), fixedLength(row, hours), "upload.dat");
        bytes += '\n';
    }
    return bytes;
}

} // namespace WorkOrderTempTimeDatFormat
