#include "features/work_order_temp_times/presentation/export/work_order_temp_time_dat_format.h"

#include "core/utils/prefetched_rows.h"
#include "features/work_order_temp_times/presentation/export/temp_time_line_writer.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"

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
    forEachPrefetched(rows, [&writer](const WorkOrderTempTimeViewModel &row) { writer.append(row); });
    writer.finish();
    return bytes;
}

QString writeDatFile(const QString &path, const QList<WorkOrderTempTimeViewModel> &rows)
{
    // Pieces that stay in the cache between being written and copied to the file.
    constexpr qsizetype linesPerPiece = 1024;
    QByteArray piece;
    piece.reserve(linesPerPiece * 59 + TempTimeLineWriter::roomPerLine);
    TempTimeLineWriter writer(piece);
    return writeLinesInPieces(path, rows, writer, piece, linesPerPiece);
}

} // namespace WorkOrderTempTimeDatFormat
