#pragma once

#include "qo_widgets/configs/theme/t_text_style.h"
#include "qo_widgets/enum/t_input_size.h"

#include <QColor>
#include <QMarginsF>
#include <QWidget>

#include <functional>
#include <optional>

// The border of a field for one state set.
struct TInputBorder
{
    TInputDecorationType type = TInputDecorationType::outline;
    QColor color; // invalid: no side drawn
    double width = 0;
    double radius = 0;

    bool drawsSide() const { return color.isValid() && width > 0; }
    bool operator==(const TInputBorder &) const = default;
};

// How a field is dressed for one state set: border, fill, floating label, hint, the
// areas before and after the text, and whether a clear icon is offered.
struct TInputDecoration
{
    TInputBorder border;
    bool filled = false;
    QColor fillColor;
    // Floating label; empty with the label above the field.
    std::function<QWidget *(QWidget *parent)> label;
    // Gives a label made earlier for the same texts this look; false: make it anew.
    std::function<bool(QWidget *made)> restyleLabel;
    TTextStyle labelStyle;
    std::optional<QString> hintText;
    TTextStyle hintStyle;
    QMarginsF contentPadding;
    double fieldHeight = 48;
    double fieldFontSize = 14;
    double prefixMinWidth = 7.5;
    double suffixMinWidth = 7.5;
    bool hasPrefix = false;
    std::function<void()> onClear;
    double clearIconSize = 17;
    QMarginsF clearIconPadding;
    bool hasSuffix = false;
    std::function<QWidget *(QWidget *parent)> postWidget;
};
