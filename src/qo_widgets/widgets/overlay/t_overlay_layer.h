#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

// The one overlay layer of a top-level window. Popups, tooltips, dialogs and toasts are
// child widgets of the window, kept above the content in the order they were opened;
// toasts stay above everything, dialogs included. Never separate windows: they would
// grab the mouse.
class TOverlayLayer : public QObject
{
    Q_OBJECT
public:
    enum class Level { normal, topmost };

    // The layer of the widget's window, made on first use; nullptr for a null widget.
    static TOverlayLayer *of(QWidget *widget);

    QWidget *window() const { return m_window; }
    QSize size() const;
    // A widget's rectangle in overlay coordinates.
    QRect rectOf(const QWidget *widget) const;

    // With an anchor, the entry goes right above the entry holding the anchor (above the
    // page's content when no entry holds it) instead of above every entry.
    void add(QWidget *entry, Level level = Level::normal, const QWidget *anchor = nullptr);
    void remove(QWidget *entry);
    QList<QWidget *> entries() const;
    void restack();

signals:
    void resized(QSize size);
    // An entry was put on the layer (a dialog opening, a popup, a toast).
    void added(QWidget *entry);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TOverlayLayer(QWidget *window);

    struct Entry
    {
        QPointer<QWidget> widget;
        Level level;
    };
    QWidget *m_window;
    QList<Entry> m_entries;
    bool m_restackQueued = false;
};
