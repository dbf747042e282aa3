// The default theme's step buttons are controls, so they are built here, with the controls.
#include "qo_widgets/configs/theme/t_number_field_theme.h"

#include "qo_widgets/widgets/button/t_button.h"

#include <QHBoxLayout>

namespace {
// The button's three measures follow the field's font size: 14 gives 16, 14 and 14. A disabled
// button gets no tap callback at all.
TButton *stepButton(QWidget *parent, const QString &icon, double fieldFontSize, QColor color, bool enabled,
                    std::function<void()> onTap)
{
    const TButtonSize size = TButtonSize::xs().copyWith(fieldFontSize + 2, fieldFontSize, fieldFontSize);
    TButtonConfig config;
    config.type = TButtonType::icon;
    config.size = size;
    config.icon = icon;
    config.color = color;
    if (enabled)
        config.onTap = std::move(onTap);
    auto *button = new TButton(config, parent);
    button->setFocusPolicy(Qt::NoFocus); // stepping keeps the focus in the text
    return button;
}
} // namespace

// The returned builder holds the font size and color by value, so it can be called long after this
// function has returned. Each call makes a new row owned by the given parent.
TNumberFieldTheme::StepButtonsBuilder TNumberFieldTheme::buildStepButtonsBuilder(double fontSize, QColor color)
{
    return [fontSize, color](QWidget *parent, std::function<void(int)> onStep, bool canIncrease,
                             bool canDecrease) -> QWidget * {
        auto *row = new QWidget(parent);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 8, 0);
        layout->setSpacing(12);
        // Each button keeps its own copy of onStep, because the row outlives this call. The left
        // one sends -1 and the right one 1.
        layout->addWidget(
            stepButton(row, QStringLiteral("remove"), fontSize, color, canDecrease, [onStep] { onStep(-1); }));
        layout->addWidget(
            stepButton(row, QStringLiteral("add"), fontSize, color, canIncrease, [onStep] { onStep(1); }));
        return row;
    };
}
