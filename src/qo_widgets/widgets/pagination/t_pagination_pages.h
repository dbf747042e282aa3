#pragma once

#include <QList>

// The entries of a pagination bar: page numbers and gaps ("...").
namespace TPaginationPages {

constexpr int gap = 0;

// At most `maxVisible` entries around `current`, always with the first and last
// page; a gap stands for the pages left out.
QList<int> visible(int totalPages, int current, int maxVisible = 7);

} // namespace TPaginationPages
