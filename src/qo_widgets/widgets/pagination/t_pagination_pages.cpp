#include "qo_widgets/widgets/pagination/t_pagination_pages.h"

#include <algorithm>

QList<int> TPaginationPages::visible(int totalPages, int current, int maxVisible)
{
    const int n = totalPages;
    const int m = std::max(maxVisible, 5);
    const int half = m / 2;
    int start = 1;
    int end = n;
    if (n > m) {
        if (current <= half) {
            end = m;
        } else if (current + half < n) {
            start = current - half;
            end = current + half;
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
