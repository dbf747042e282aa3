#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

// Gives the keyboard back to the control that held it before a dialog took it (the
// opener). When that control is gone, or goes while it holds the keyboard again (its row
// is built anew once a save lands), the keyboard goes to what stands in its place: a
// control of the same kind at the same spot, else the nearest control around it that
// takes the keyboard. It follows the control until the user moves on.
class TFocusReturn : public QObject
{
    Q_OBJECT
public:
    // Remembers the window's focused control now; nothing when the keyboard is elsewhere.
    explicit TFocusReturn(QWidget *window);

    QWidget *opener() const { return m_target; }

    // Focuses the opener or its stand-in; ends itself once the user moves on.
    void restore();
    // Ends without touching the keyboard.
    void release();

    // Whether the keyboard may land on `widget` when it stands in for another control.
    static bool takesKeyboard(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QWidget *widget);
    void rememberPlace();
    bool usable(const QWidget *widget) const;
    QWidget *standIn() const;
    void reseat();
    // Follows and focuses `to`; ends when there is none.
    void handTo(QWidget *to);

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_target;
    // The target's ancestors, nearest first, up to its window.
    QList<QPointer<QWidget>> m_ancestors;
    QByteArray m_kind;
    // The target's middle in window coordinates.
    QPoint m_centre;
    bool m_following = false;
};
