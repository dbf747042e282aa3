#pragma once

class QKeyEvent;
class QPainter;
class QColor;
class QRectF;
class QWidget;

// What a tappable surface that is no TButton (a tab, a page number) needs to serve the
// keyboard as a button does: a stop for Tab, a press by Return, Enter or Space, and the
// button's dotted ring while it has the keyboard.
class TTapKeys
{
public:
    // Tab reaches it; a click leaves the keyboard where it was.
    static void makeReachable(QWidget *surface);
    static bool activates(const QKeyEvent *event);
    static void paintFocusRing(QPainter &painter, const QRectF &box, const QColor &ink, double radius);
};
