#include "qo_widgets/widgets/pagination/t_pagination_pages.h"

#include <algorithm>

QList<int> TPaginationPages::visible(int totalPages, int current, int maxVisible)
{
    const int n = totalPages;
    const int m = std::max(maxVisible, 5);
    // A window of m pages around the current one; an even count leaves one page more
    // after it than before it.
    const int before = (m - 1) / 2;
    const int after = m - 1 - before;
    int start = 1;
    int end = n;
    if (n > m) {
        if (current <= before) {
            end = m;
        } else if (current + after < n) {
            start = current - before;
            end = current + after;
        } else {
            start = n - m + 1;
        }
    }
    QList<int> entries;
    if (n > m && start > 1) {
        start += 2;
        entries << 1 << gap;
    }
    const bool tail = n > m && end < n;
    if (tail)
        end -= 2;
    for (int page = start; page <= end; ++page)
        entries << page;
    if (tail)
        entries << gap << n;
    if (entries.isEmpty())
        entries << 1;
    return entries;
}
