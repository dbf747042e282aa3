#pragma once

#include "core/utils/text_file_writer.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstddef>
#include <utility>

// Calls visit for every row in order, asking first for the cache lines of the row a
// few ahead: an export reads each of many thousand rows once, and a row spans
// several lines, so the line being written would otherwise wait on them.
// The rows from `from` up to before `to` alone.
template<typename Row, typename Visit>
void forEachPrefetched(const QList<Row> &rows, qsizetype from, qsizetype to, Visit &&visit)
{
    constexpr qsizetype ahead = 6;
    const Row *const begin = rows.constData();
    const qsizetype count = rows.size();
    for (qsizetype i = from; i < to; ++i) {
        if (i + ahead < count) {
            const char *next = reinterpret_cast<const char *>(begin + i + ahead);
            for (std::size_t offset = 0; offset < sizeof(Row); offset += 64)
                __builtin_prefetch(next + offset);
        }
        visit(begin[i]);
    }
}

template<typename Row, typename Visit>
void forEachPrefetched(const QList<Row> &rows, Visit &&visit)
{
    forEachPrefetched(rows, 0, rows.size(), std::forward<Visit>(visit));
}

// Writes a file of one line per row through TextFileWriter::writePieces, linesPerPiece
// lines a piece. Writer is a line writer over the piece's bytes: append, finish, restart.
template<typename Writer, typename Row>
QString writeLinesInPieces(const QString &path, const QList<Row> &rows, Writer &writer, QByteArray &piece,
                           qsizetype linesPerPiece)
{
    qsizetype next = 0;
    return TextFileWriter::writePieces(path, piece, [&] {
        writer.restart();
        const qsizetype end = std::min(rows.size(), next + linesPerPiece);
        forEachPrefetched(rows, next, end, [&writer](const Row &row) { writer.append(row); });
        writer.finish();
        next = end;
        return next < rows.size();
    });
}
