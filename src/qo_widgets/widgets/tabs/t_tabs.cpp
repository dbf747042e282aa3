/*
 * Keeps one control per tab value and arranges the controls in a row. Each configuration passes
 * through syncTabs, which updates or creates controls and drops the ones whose value is gone;
 * rebuildRow runs only when the order or the fill mode changed, or no row exists yet. Tab values
 * need to be distinct, as they are the keys.
 */
#include "qo_widgets/widgets/tabs/t_tabs.h"

#include "qo_widgets/widgets/aligned_row/t_aligned_row.h"
#include "qo_widgets/widgets/tabs/tab_renderer.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TTabs::TTabs(Config config, QWidget *parent) : QWidget(parent), m_config(std::move(config))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 1); // the row's transparent bottom line
    syncTabs();
}

void TTabs::setConfig(Config config)
{
    m_config = std::move(config);
    syncTabs();
}

void TTabs::syncTabs()
{
    QHash<int, TabRenderer *> kept;
    QList<int> order;
    for (const TTab &tab : std::as_const(m_config.tabs)) {
        const int value = tab.value;
        // Reads m_config at the moment of the tap, so the callback of the latest configuration is
        // called.
        auto onTap = [this, value] {
            // Also for the tab already selected.
            if (m_config.onChanged)
                m_config.onChanged(value);
        };
        // Taking the control out leaves in m_tabWidgets just those whose value is no longer
        // listed.
        TabRenderer *widget = m_tabWidgets.take(value);
        if (widget)
            widget->update(tab, value == m_config.value, onTap);
        else
            widget = TabRenderer::buildDefaultTab(value == m_config.value, onTap, tab, this);
        kept.insert(value, widget);
        order.append(value);
    }
    for (TabRenderer *gone : std::as_const(m_tabWidgets)) {
        gone->hide();
        // Deferred because a new configuration may arrive from within this tab's own tap callback.
        gone->deleteLater();
    }
    m_tabWidgets = kept;
    if (order != m_rowOrder || m_rowFills != m_config.fillWidth || !m_row)
        rebuildRow();
    m_rowOrder = order;
}

void TTabs::rebuildRow()
{
    QList<QWidget *> widgets;
    for (const TTab &tab : std::as_const(m_config.tabs))
        widgets.append(m_tabWidgets.value(tab.value));
    QWidget *old = m_row;
    if (m_config.fillWidth) {
        m_row = new TAlignedRow(
            {.left = widgets, .wrapperModeThreshold = 0, .spacing = 2, .wrapperExpanded = true}, this);
    } else {
        m_row = new QWidget(this);
        auto *row = new QHBoxLayout(m_row);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        for (QWidget *widget : widgets)
            row->addWidget(widget);
        // Takes the spare width, so the tabs keep their natural one.
        row->addStretch(1);
    }
    // Qt hides a widget when its parent changes, so tabs moved from the old row have to be shown
    // again.
    for (QWidget *widget : widgets)
        widget->show();
    m_rowFills = m_config.fillWidth;
    layout()->addWidget(m_row);
    // The old row goes last: its tabs must have moved to the new row by then, or they would be
    // deleted with it.
    if (old) {
        old->hide();
        old->deleteLater();
    }
}
