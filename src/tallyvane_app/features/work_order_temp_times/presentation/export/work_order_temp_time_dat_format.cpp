#include "features/work_order_temp_times/presentation/export/work_order_temp_time_dat_format.h"

#include "features/work_order_temp_times/presentation/export/temp_time_line_writer.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

namespace {
constexpr qsizetype prefetchAhead = 6;
} // namespace

namespace WorkOrderTempTimeDatFormat {

QString toDatString(const WorkOrderTempTimeViewModel &row)
{
    QByteArray line;
    TempTimeLineWriter writer(line);
    writer.appendGeneral(row);
    writer.finish();
    return QString::fromUtf8(line);
}

QByteArray toDatFile(const QList<WorkOrderTempTimeViewModel> &rows)
{
    // Straight into the bytes written: a text of 100,000 lines and its UTF-8 copy
    // would be three times the memory to fill. Room for the usual lines, so the
    // buffer is not moved at the end.
    QByteArray bytes;
    bytes.reserve(rows.size() * 59 + TempTimeLineWriter::roomPerLine);
    TempTimeLineWriter writer(bytes);
    const WorkOrderTempTimeViewModel *const begin = rows.constData();
    const qsizetype count = rows.size();
    for (qsizetype i = 0; i < count; ++i) {
        // Each row is read once, in order, and spans several cache lines: ask for
        // those of a row a few ahead, so the line being written does not wait on them.
        if (i + prefetchAhead < count) {
            const char *ahead = reinterpret_cast<const char *>(begin + i + prefetchAhead);
            for (std::size_t offset = 0; offset < sizeof(WorkOrderTempTimeViewModel); offset += 64)
                __builtin_prefetch(ahead + offset);
        }
        writer.append(begin[i]);
    }
    writer.finish();
    return bytes;
}

} // namespace WorkOrderTempTimeDatFormat
