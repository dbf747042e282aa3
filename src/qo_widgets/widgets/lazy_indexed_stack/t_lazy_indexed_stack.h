#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QStackedLayout;

// Shows one of several children and builds each only when it is first shown; a
// hidden child stays alive with its state (scroll position, listeners).
class TLazyIndexedStack : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget *(QWidget *parent)>;

    TLazyIndexedStack(int index, QList<Builder> children, QWidget *parent = nullptr);

    // Shows slot `index`, building it on its first showing; other indexes build nothing.
    void setIndex(int index);
    int index() const { return m_index; }
    int slotCount() const { return int(m_slots.size()); }
    // The child built for a slot, or nullptr while it has never been shown.
    QWidget *builtChild(int index) const;

private:
    void buildChild(int index);

    QList<Builder> m_builders;
    QList<QWidget *> m_slots;
    QList<QWidget *> m_built;
    QStackedLayout *m_stack;
    int m_index = 0;
};
