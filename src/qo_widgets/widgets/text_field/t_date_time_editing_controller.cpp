/*
 * Finds the mask slots that still show their placeholder letter and returns them as dimmed runs.
 * Separators and typed characters get no run and keep the field's base style.
 */
#include "qo_widgets/widgets/text_field/t_date_time_editing_controller.h"

#include "qo_widgets/configs/theme/color_x.h"

TDateTimeEditingController::TDateTimeEditingController(TDateTimeFormatType type, QString text, QObject *parent)
    : TTextEditingController(std::move(text), parent), m_type(type)
{
}

QList<TTextSpanRun> TDateTimeEditingController::buildTextSpan(const TTextStyle &style) const
{
    const QString mask = TDateTimeFormatTypeX::mask(m_type);
    const QString placeholder = TDateTimeFormatTypeX::placeholder(m_type);
    TTextStyle dim = style;
    dim.weight = QFont::Light;
    if (dim.color.isValid())
        dim.color = ColorX::o(dim.color, 0.35);
    QList<TTextSpanRun> runs;
    const QString t = text();
    for (int i = 0; i < t.size() && i < mask.size(); ++i) {
        if (mask.at(i) != QLatin1Char('#') || t.at(i) != placeholder.at(i))
            continue;
        // Neighbouring slots join into one run: "12/MM/YYYY HH:MM" gives runs at 3, 6, 11 and 14,
        // with lengths 2, 4, 2 and 2.
        if (!runs.isEmpty() && runs.last().start + runs.last().length == i)
            ++runs.last().length;
        else
            runs.append({i, 1, dim});
    }
    return runs;
}
