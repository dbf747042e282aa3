#pragma once

#include <QList>
#include <QWidget>

class TGridRowLayout;

// A responsive row of the twelve-column grid: it picks its breakpoint from its own
// width and wraps its cells into lines (16 apart, lines 26 apart).
class TGridRow : public QWidget
{
    Q_OBJECT

public:
    struct Config
    {
        QList<QWidget *> children;
        Qt::Alignment alignment = Qt::AlignLeft;
        Qt::Alignment crossAxisAlignment = Qt::AlignTop;
    };

    explicit TGridRow(Config config, QWidget *parent = nullptr);

    TGridRowLayout *gridLayout() const { return m_layout; }

private:
    TGridRowLayout *m_layout;
};
