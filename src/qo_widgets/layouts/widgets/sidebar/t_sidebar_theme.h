#pragma once

#include <QColor>

class QWidget;

// The colours of the menu rows.
struct TSidebarTheme
{
    QColor textColor;
    QColor hoverTextColor;
    QColor activeTextColor;
    QColor activeBackgroundColor;
    QColor borderColor;

    // From the colour scheme of the widget's theme.
    static TSidebarTheme defaultTheme(const QWidget *context);
};
