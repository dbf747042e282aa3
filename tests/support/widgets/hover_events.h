#pragma once

class QWidget;

// The pointer enters or leaves a widget, as the window system would report it (offscreen
// there is no real pointer to move).
void hoverEnter(QWidget *widget);
void hoverLeave(QWidget *widget);
