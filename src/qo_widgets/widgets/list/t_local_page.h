#pragma once

#include <QtGlobal>

#include <algorithm>

// The rows [start, end) that page `page` (from 1) of `size` rows cuts out of `count`
// rows held locally; past the end the span is empty.
struct TLocalPage
{
    qsizetype start = 0;
    qsizetype end = 0;

    static TLocalPage of(int page, qsizetype size, qsizetype count)
    {
        const qsizetype start = std::clamp<qsizetype>(size * (qsizetype(page) - 1), 0, count);
        return {start, std::clamp<qsizetype>(start + size, 0, count)};
    }
};
