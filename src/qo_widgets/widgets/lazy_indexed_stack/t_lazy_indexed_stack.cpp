/*
 * Gives each builder an empty slot page up front and runs the builder only when setIndex first
 * reaches its slot. The slot, builder and built-child lists share one index, and a null built
 * entry marks a slot still waiting for its child.
 */
#include "qo_widgets/widgets/lazy_indexed_stack/t_lazy_indexed_stack.h"

#include <QStackedLayout>
#include <QVBoxLayout>

TLazyIndexedStack::TLazyIndexedStack(int index, QList<Builder> children, QWidget *parent)
    : QWidget(parent), m_builders(std::move(children)), m_stack(new QStackedLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    // The number of slots is fixed here.
    for (int i = 0; i < m_builders.size(); ++i) {
        auto *slot = new QWidget(this);
        auto *layout = new QVBoxLayout(slot);
        layout->setContentsMargins(0, 0, 0, 0);
        m_slots.append(slot);
        m_built.append(nullptr);
        m_stack->addWidget(slot);
    }
    setIndex(index);
}

void TLazyIndexedStack::setIndex(int index)
{
    // Stored even when out of range; the stack then keeps its current page while index() reports
    // the new value.
    m_index = index;
    // Built before the switch, so the slot already has its child when it becomes current.
    buildChild(index);
    if (index >= 0 && index < m_slots.size())
        m_stack->setCurrentIndex(index);
}

QWidget *TLazyIndexedStack::builtChild(int index) const
{
    return index >= 0 && index < m_built.size() ? m_built[index] : nullptr;
}

void TLazyIndexedStack::buildChild(int index)
{
    if (index < 0 || index >= m_slots.size() || m_built[index])
        return;
    QWidget *child = m_builders[index](m_slots[index]);
    m_slots[index]->layout()->addWidget(child);
    m_built[index] = child;
}
