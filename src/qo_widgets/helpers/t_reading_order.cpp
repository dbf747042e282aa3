/*
 * Finds the controls Tab can reach, orders them by their place on screen and moves through such an
 * order. tabStops filters the children of a root, sorted groups widgets into lines by their global
 * rectangles, and step picks the neighbour in a given list. Nothing is kept between calls, so a
 * result reflects the layout at the time it was made.
 */
#include "qo_widgets/helpers/t_reading_order.h"

#include <QWidget>

#include <algorithm>

namespace {
QRect globalRect(const QWidget *w)
{
    // Global coordinates make widgets with different parents comparable.
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

bool centreWithin(const QRect &a, const QRect &b)
{
    const int centre = a.top() + a.height() / 2;
    return centre >= b.top() && centre <= b.bottom();
}
} // namespace

QList<QWidget *> TReadingOrder::tabStops(const QWidget *root)
{
    QList<QWidget *> out;
    if (!root)
        return out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // A widget with a focus proxy hands its focus on, so only the proxy, checked on its own,
        // can be a stop.
        if (w->isWindow() || !w->isVisible() || !w->isEnabled() || w->focusProxy())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        // A control inside a separate window of its own is that window's business.
        if (w->window() != root->window())
            continue;
        out.append(w);
    }
    return out;
}

QList<QWidget *> TReadingOrder::sorted(QList<QWidget *> widgets)
{
    QList<std::pair<QWidget *, QRect>> items;
    items.reserve(widgets.size());
    for (QWidget *w : widgets)
        items.append({w, globalRect(w)});
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) {
        if (a.second.top() != b.second.top())
            return a.second.top() < b.second.top();
        return a.second.left() < b.second.left();
    });
    QList<QWidget *> out;
    out.reserve(items.size());
    QList<bool> placed(items.size(), false);
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (placed.at(i))
            continue;
        const QRect anchor = items.at(i).second;
        QList<std::pair<QWidget *, QRect>> line{items.at(i)};
        placed[i] = true;
        // The items are sorted by top, so the first one starting below the anchor ends the search.
        for (qsizetype j = i + 1; j < items.size() && items.at(j).second.top() <= anchor.bottom(); ++j) {
            const QRect other = items.at(j).second;
            // A control inside the anchor (a row's button in a table) keeps its own line.
            const bool nested = items.at(i).first->isAncestorOf(items.at(j).first)
                                || items.at(j).first->isAncestorOf(items.at(i).first);
            // A field at y 0, 40 high, and a button at y 10, 20 high, both have their centre at 20
            // and share a line. A table at y 0, 400 high, has its centre at 200, outside the
            // button, so they do not. Only the anchor is compared, which keeps a line from
            // creeping downwards.
            if (!placed.at(j) && !nested && centreWithin(other, anchor) && centreWithin(anchor, other)) {
                line.append(items.at(j));
                placed[j] = true;
            }
        }
        std::stable_sort(line.begin(), line.end(),
                         [](const auto &a, const auto &b) { return a.second.left() < b.second.left(); });
        for (const auto &item : line)
            out.append(item.first);
    }
    return out;
}

QWidget *TReadingOrder::step(const QList<QWidget *> &stops, const QWidget *current, bool next)
{
    if (stops.isEmpty())
        return nullptr;
    const qsizetype at = stops.indexOf(const_cast<QWidget *>(current));
    if (at < 0)
        return next ? stops.first() : stops.last();
    // Adding size - 1 steps back without a negative index: from 0 of three stops, (0 + 2) % 3
    // gives 2.
    return stops.at((at + (next ? 1 : stops.size() - 1)) % stops.size());
}
