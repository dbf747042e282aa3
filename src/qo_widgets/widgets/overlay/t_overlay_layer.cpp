/*
 * Keeps the widgets that float over a window's content in one ordered list and turns that order
 * into the stacking of child widgets. The layer is a child of the window, found again by type, so
 * it lives as long as the window does. It filters the window's events to report new sizes and to
 * raise its entries again after other children arrive.
 */
#include "qo_widgets/widgets/overlay/t_overlay_layer.h"

#include <QChildEvent>
#include <QEvent>
#include <QTimer>

TOverlayLayer *TOverlayLayer::of(QWidget *widget)
{
    if (!widget)
        return nullptr;
    QWidget *window = widget->window();
    if (auto *layer = window->findChild<TOverlayLayer *>(QString(), Qt::FindDirectChildrenOnly))
        return layer;
    return new TOverlayLayer(window);
}

TOverlayLayer::TOverlayLayer(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

QSize TOverlayLayer::size() const
{
    return m_window->size();
}

QRect TOverlayLayer::rectOf(const QWidget *widget) const
{
    if (!widget)
        return {};
    if (widget == m_window)
        return QRect(QPoint(0, 0), widget->size());
    // The widget must be inside this layer's window, as mapTo needs an ancestor to map to.
    return QRect(widget->mapTo(m_window, QPoint(0, 0)), widget->size());
}

void TOverlayLayer::add(QWidget *entry, Level level, const QWidget *anchor)
{
    // Adding an entry twice moves it instead of listing it twice.
    remove(entry);
    entry->setParent(m_window);
    qsizetype at = m_entries.size();
    if (anchor) {
        at = 0;
        // With a dialog and then a popup listed, an anchor inside the dialog gives position 1,
        // between the two. The last match wins.
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            const QWidget *w = m_entries[i].widget;
            if (w && (w == anchor || w->isAncestorOf(anchor)))
                at = i + 1;
        }
    }
    m_entries.insert(at, {entry, level});
    connect(entry, &QObject::destroyed, this, [this](QObject *gone) {
        // The guarded pointer may already be null while its widget is being destroyed, so null
        // entries go as well.
        m_entries.removeIf([gone](const Entry &e) { return e.widget.isNull() || e.widget == gone; });
    });
    // A change of parent hides a widget, so it has to be shown again.
    entry->show();
    restack();
    emit added(entry);
}

// Only forgets the entry: it is neither hidden nor deleted here.
void TOverlayLayer::remove(QWidget *entry)
{
    m_entries.removeIf([entry](const Entry &e) { return e.widget.isNull() || e.widget == entry; });
}

QList<QWidget *> TOverlayLayer::entries() const
{
    QList<QWidget *> out;
    for (const Entry &e : m_entries)
        if (e.widget)
            out.append(e.widget);
    return out;
}

void TOverlayLayer::restack()
{
    m_restackQueued = false;
    // The widget raised last ends on top, so the topmost level goes second, whatever the order of
    // opening.
    for (Level level : {Level::normal, Level::topmost})
        for (const Entry &e : std::as_const(m_entries))
            if (e.widget && e.level == level)
                e.widget->raise();
}

bool TOverlayLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Resize) {
            emit resized(m_window->size());
        } else if (event->type() == QEvent::ChildAdded && !m_restackQueued && !m_entries.isEmpty()) {
            // Content added to the window later must not cover the overlays.
            m_restackQueued = true;
            // Waits for the event loop, as the event comes while the child is still being added.
            // The flag lets one restack serve a whole batch.
            QTimer::singleShot(0, this, &TOverlayLayer::restack);
        }
    }
    return false;
}
