#pragma once

#include <QList>

class QWidget;

// Tab order by where controls are on screen rather than the order they were made in:
// pages rebuild and move their parts (a filter row kept across rebuilds of its table), so
// the focus chain of their creation says little about what the user reads.
class TReadingOrder
{
public:
    // The controls under root that Tab can reach, each visible, enabled and taking Tab.
    static QList<QWidget *> tabStops(const QWidget *root);

    // Top to bottom, and left to right within a line. Two controls share a line when each
    // one's vertical centre lies within the other's height and neither holds the other, so
    // a tall control (a table) comes before the controls inside or beside it instead of
    // absorbing their line.
    static QList<QWidget *> sorted(QList<QWidget *> widgets);

    // The stop after (or before) current among stops, wrapping round; the first (or last)
    // one when current is not among them, nullptr when there are none.
    static QWidget *step(const QList<QWidget *> &stops, const QWidget *current, bool next);
};
