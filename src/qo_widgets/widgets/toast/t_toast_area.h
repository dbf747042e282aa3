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

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TToastArea(QWidget *window, Placement placement);
    void relayout();
    int top() const;

    Placement m_placement;
    QWidget *m_window;
    QWidget *m_shadows;
    QList<QPointer<TToastCard>> m_toasts;
    QPointer<QWidget> m_clearOf;
};
