#pragma once

class QWidget;

// The gallery's inputs: every input empty, filled, focused, disabled and in error, the
// dropdown menu, and a small form with Save and Reset.
namespace InputGallerySections {
QWidget *inputs(QWidget *parent);
QWidget *form(QWidget *parent);
// Gives the focused example its focus once the page is shown.
void focusExample(QWidget *page);
} // namespace InputGallerySections
