#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class TToastCard;

// The toasts of one placement of a window (top right, or top centre on mobile), stacked
// newest last. It lives in the window's overlay layer above everything else. Only the
// cards themselves take the pointer: the margins around and between them let presses
// through to what lies below (the top bar's buttons). The cards' shadows are painted
// below the area by a layer of their own, which the pointer passes through.
//
// The stack starts at its corner and moves off what the user works with there: the open
// dialog's box, else the current page's first row of controls. It narrows beside them or
// goes down below them; where neither clears them it lies where it hides least (below the
// dialog's title and close icon, or over the fewest of the row's controls).
class TToastArea : public QWidget
{
    Q_OBJECT
public:
    enum class Placement { topRight, topCenter };

    static TToastArea *of(QWidget *window, Placement placement);
    ~TToastArea() override;

    Placement placement() const { return m_placement; }
    void addToast(TToastCard *card);
    QList<TToastCard *> toasts() const;

    static constexpr int desktopWidth = 400;
    // Room around the cards for their shadows.
    static constexpr int shadowBleed = 16;

    QWidget *shadowLayer() const { return m_shadows; }
    // Toasts of this area start below `widget` while it is shown (the compact top bar,
    // whose breadcrumbs are the page's only title); null lets them start at the top.
    void keepClearOf(QWidget *widget);
    // Every card, fading ones too, oldest first.
    QList<TToastCard *> allCards() const;
    // The toasts of the row's window keep clear of it while it is shown and not scrolled out
    // of view: a page's first row of controls (search, tabs, filters).
    static void keepClearOfControls(QWidget *row);
    // A row kept clear of was shown, hidden, moved or resized: its window's toasts move.
    static void rowChanged(QWidget *row);
    // Between what the toasts keep clear of and their cards.
    static constexpr int clearance = 8;
    // The narrowest a stack gets to stand beside a dialog.
    static constexpr int narrowestWidth = 280;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Spot
    {
        int x = 0;
        int top = 0;
        int width = 0;
    };
    struct KeptClear;

    TToastArea(QWidget *window, Placement placement);
    // Takes a card over as it is: its countdown and fade go on.
    void adopt(TToastCard *card);
    // The window was resized: cards of the narrow placement go to the wide one once the
    // window is wide. True when they went.
    bool handOverOnWidening();
    void relayout();
    void scheduleRelayout();
    int top() const;
    int fullWidth() const;
    int xFor(int width) const;
    // The cards' surfaces stacked at this width, from the area's origin.
    QRegion surfaces(int width) const;
    KeptClear keptClear() const;
    Spot place() const;
    // Follows the moves of the rows kept clear of, and of what holds them (a scrolled page).
    void watchRows();

    Placement m_placement;
    QWidget *m_window;
    QWidget *m_shadows;
    QList<QPointer<TToastCard>> m_toasts;
    QPointer<QWidget> m_clearOf;
    bool m_relayoutQueued = false;
};
