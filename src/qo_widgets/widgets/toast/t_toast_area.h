#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class TToastCard;

// The toasts of one placement of a window (top right, or top centre on mobile), stacked
// newest last. It lives in the window's overlay layer above everything else.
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

private:
    TToastArea(QWidget *window, Placement placement);
    void relayout();

    Placement m_placement;
    QWidget *m_window;
    QList<QPointer<TToastCard>> m_toasts;
};
