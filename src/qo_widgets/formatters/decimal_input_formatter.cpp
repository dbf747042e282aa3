/*
 * Accepts or refuses an edit as a whole: first the shape, then the number of decimals, then
 * whether the digits give a finite double. A refusal returns the old value, caret included.
 */
#include "qo_widgets/formatters/decimal_input_formatter.h"

#include <QRegularExpression>

#include <cmath>

TTextEditingValue DecimalInputFormatter::formatEditUpdate(const TTextEditingValue &oldValue,
                                                          const TTextEditingValue &newValue) const
{
    const QString &text = newValue.text;
    if (text.isEmpty())
        return newValue;
    static const QRegularExpression pattern(QStringLiteral("^-?\\d*\\.?\\d*$"));
    if (!pattern.match(text).hasMatch())
        return oldValue;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // With a range of 2, "12.345" has 6 - 2 - 1 = 3 decimals and is refused, while "12." has 0 and
    // passes.
    if (point >= 0 && text.size() - point - 1 > m_decimalRange)
        return oldValue;
    // Partial texts ("-", ".", "-.") are fine; a digit run too long to be finite is not.
    const QString unsigned_ = QString(text).remove(QLatin1Char('-'));
    if (unsigned_.isEmpty() || unsigned_ == QLatin1String("."))
        return newValue;
    bool ok = false;
    const double number = unsigned_.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return oldValue;
    return newValue;
}
