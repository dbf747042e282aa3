#pragma once

#include "qo_widgets/widgets/pdf/t_csv_writer.h"
#include "qo_widgets/widgets/pdf/t_pdf_widget_helper.h"
#include "qo_widgets/widgets/table/t_table_header.h"

#include <QBuffer>
#include <QCoroTask>
#include <QIODevice>
#include <QWidget>

#include <memory>

// Turns the rows a table shows into what the exports write.
namespace TTableHelper {

// The CSV of the rows into file, piece by piece as the lines are made: the columns that
// have a value, titles first. False when a write failed.
template<typename T, typename K>
bool writeCsv(QIODevice &file, const QList<TTableHeader<T, K>> &headers, const QList<T> &rows)
{
    // A piece stays in the cache until it is copied out, and no table sits whole in memory.
    constexpr qsizetype pieceBytes = 64 * 1024;
    QList<const TTableHeader<T, K> *> columns;
    for (const auto &h : headers)
        if (h.value)
            columns.append(&h);
    QByteArray piece;
    piece.reserve(pieceBytes + 4096);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i > 0)
            piece += ',';
        TCsvWriter::appendCell(piece, columns.at(i)->title);
    }
    for (const T &row : rows) {
        piece += '\n';
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i > 0)
                piece += ',';
            TCsvWriter::appendCell(piece, columns.at(i)->getValue(row));
        }
        if (piece.size() >= pieceBytes) {
            if (file.write(piece) != piece.size())
                return false;
            piece.resize(0);
        }
    }
    return file.write(piece) == piece.size();
}

// The same CSV as bytes.
template<typename T, typename K>
QByteArray csv(const QList<TTableHeader<T, K>> &headers, const QList<T> &rows)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeCsv(buffer, headers, rows);
    return bytes;
}

// The PDF table of the rows: the columns that have a value or a cell control; a cell
// control that is a picture becomes a picture cell, every other cell the value's text.
template<typename T, typename K>
QCoro::Task<TPdfTable> from(QList<TTableHeader<T, K>> headers, QList<T> rows, TColorScheme scheme)
{
    QList<TTableHeader<T, K>> columns;
    for (const auto &h : headers)
        if (h.value || h.builder)
            columns.append(h);
    // Cell controls are made in a hidden holder and dropped at once.
    auto holder = std::make_unique<QWidget>();
    const auto cellOf = [&holder](const TTableHeader<T, K> &h, const T &row, int index) {
        TListItem<T, K> item(K{}, std::make_shared<const T>(row));
        return std::unique_ptr<QWidget>(h.builder(item, index, holder.get()));
    };

    TPdfWidgetHelper::ImageCache cache;
    for (int i = 0; i < rows.size(); ++i)
        for (const auto &h : columns) {
            if (!h.builder)
                continue;
            TImageConfig image;
            {
                const std::unique_ptr<QWidget> cell = cellOf(h, rows[i], i);
                const auto *picture = qobject_cast<const TImage *>(cell.get());
                if (!picture)
                    continue;
                image = picture->config();
            }
            auto caching = TPdfWidgetHelper::cacheImage(image, &cache);
            co_await caching;
        }

    TPdfTable table;
    for (const auto &h : columns)
        table.headers.append(h.title);
    table.rows.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        QList<TPdfCell> cells;
        cells.reserve(columns.size());
        for (const auto &h : columns) {
            TPdfCell cell{h.getValue(rows[i]), std::nullopt};
            if (h.builder) {
                const std::unique_ptr<QWidget> control = cellOf(h, rows[i], i);
                cell.image = TPdfWidgetHelper::convert(control.get(), scheme, cache);
            }
            cells.append(std::move(cell));
        }
        table.rows.append(std::move(cells));
    }
    co_return table;
}

} // namespace TTableHelper
