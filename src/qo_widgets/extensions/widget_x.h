#pragma once

class QWidget;

namespace WidgetX {
// The widget inside a box of the given width.
QWidget *size(QWidget *widget, int width, QWidget *parent = nullptr);
} // namespace WidgetX
