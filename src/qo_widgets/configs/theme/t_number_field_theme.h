#pragma once

#include "qo_widgets/configs/theme/t_text_field_theme.h"

#include <QLocale>

#include <cmath>
#include <optional>
#include <type_traits>

// The text field look plus the number field's step buttons and its text form of numbers.
class TNumberFieldTheme : public TTextFieldTheme
{
public:
    // (parent, onStep(+1 or -1), canIncrease, canDecrease) -> the two step buttons.
    using StepButtonsBuilder = std::function<QWidget *(QWidget *parent, std::function<void(int)> onStep,
                                                       bool canIncrease, bool canDecrease)>;

    int decimalPlaces = 2;
    StepButtonsBuilder stepButtonsBuilder;

    // Zero shows as an empty field, like no value.
    template<typename N>
    QString formatValue(const std::optional<N> &value) const
    {
        if (!value || *value == N(0))
            return QString();
        if constexpr (std::is_integral_v<N>)
            return QString::number(qint64(*value));
        else
            return QString::number(double(*value), 'f', decimalPlaces);
    }

    template<typename N>
    static std::optional<N> parseValue(const QString &text)
    {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            return std::nullopt;
        bool ok = false;
        if constexpr (std::is_integral_v<N>) {
            const qint64 number = trimmed.toLongLong(&ok);
            if (!ok)
                return std::nullopt;
            return N(number);
        } else {
            QString normalised = trimmed;
            // "1." and ".5" are numbers as typed.
            if (normalised.endsWith(QLatin1Char('.')))
                normalised.chop(1);
            if (normalised.startsWith(QLatin1String("-.")))
                normalised.insert(1, QLatin1Char('0'));
            else if (normalised.startsWith(QLatin1Char('.')))
                normalised.prepend(QLatin1Char('0'));
            const double number = normalised.toDouble(&ok);
            if (!ok || !std::isfinite(number))
                return std::nullopt;
            return N(number);
        }
    }

    static TNumberFieldTheme defaultTheme(const TColorScheme &scheme);
    // The default theme's minus and plus buttons at a field's font size.
    static StepButtonsBuilder buildStepButtonsBuilder(double fontSize, QColor color);
};
