/*
 * Accepts or refuses an edit as a whole, first by shape and then by 64-bit range. Empty text and a
 * lone minus pass, since a number is typed through them.
 */
#include "qo_widgets/formatters/integer_input_formatter.h"

#include <QRegularExpression>

TTextEditingValue IntegerInputFormatter::formatEditUpdate(const TTextEditingValue &oldValue,
                                                          const TTextEditingValue &newValue) const
{
    if (newValue.text.isEmpty())
        return newValue;
    static const QRegularExpression pattern(QStringLiteral("^-?\\d*$"));
    if (!pattern.match(newValue.text).hasMatch())
        return oldValue;
    // A number the field could not hold would be saved as something else than shown.
    const QString digits = newValue.text.startsWith(QLatin1Char('-')) ? newValue.text.mid(1) : newValue.text;
    if (!digits.isEmpty()) {
        bool ok = false;
        // Converted with its sign, as the range is uneven: -9223372036854775808 fits,
        // 9223372036854775808 does not.
        newValue.text.toLongLong(&ok);
        if (!ok)
            return oldValue;
    }
    return newValue;
}
