/*
 * Rebuilds the whole masked text on each edit: it strips the proposed text to digits, corrects
 * them with validateSegments and pours them back into the mask. The caret is carried over as a
 * count of slots, not as a text position, because separators and padding shift positions.
 */
#include "qo_widgets/formatters/t_date_time_input_formatter.h"

#include <algorithm>

namespace {
int number(const QString &digits, int from, int count)
{
    return digits.mid(from, count).toInt();
}

void replace(QString &digits, int from, const char *with)
{
    digits.replace(from, 2, QLatin1String(with));
}
} // namespace

// Works left to right on day, month, hour and minute; the four year digits pass unchecked. A full
// segment is clamped, while a lone last digit that cannot start a valid one gets a leading zero:
// "4" becomes "04", "155" becomes "1505" and "3999" becomes "3112".
QString TDateTimeInputFormatter::validateSegments(const QString &input)
{
    QString d = input;
    // Day.
    if (d.size() >= 2) {
        const int day = number(d, 0, 2);
        if (day > 31)
            replace(d, 0, "31");
        else if (day == 0)
            replace(d, 0, "01");
    } else if (d.size() == 1 && d.at(0) > QLatin1Char('3')) {
        d.prepend(QLatin1Char('0'));
    }
    // Month.
    if (d.size() >= 4) {
        const int month = number(d, 2, 2);
        if (month > 12)
            replace(d, 2, "12");
        else if (month == 0)
            replace(d, 2, "01");
    } else if (d.size() == 3 && d.at(2) > QLatin1Char('1')) {
        d.insert(2, QLatin1Char('0'));
    }
    // Up to here there are only date digits, and the hour code below reads index 8.
    if (d.size() <= 8)
        return d;
    // Hour.
    if (d.size() == 9) {
        if (d.at(8) > QLatin1Char('2'))
            d.insert(8, QLatin1Char('0'));
    } else if (number(d, 8, 2) > 23) {
        replace(d, 8, "23");
    }
    // Minute.
    if (d.size() == 11) {
        if (d.at(10) > QLatin1Char('5'))
            d.insert(10, QLatin1Char('0'));
    } else if (d.size() >= 12 && number(d, 10, 2) > 59) {
        replace(d, 10, "59");
    }
    return d;
}

TTextEditingValue TDateTimeInputFormatter::formatEditUpdate(const TTextEditingValue &oldValue,
                                                            const TTextEditingValue &newValue) const
{
    const QString mask = TDateTimeFormatTypeX::mask(m_type);
    const QString placeholder = TDateTimeFormatTypeX::placeholder(m_type);
    const int slotTotal = TDateTimeFormatTypeX::slotCount(m_type);
    const int length = int(mask.size());
    const bool deleting = newValue.text.size() < oldValue.text.size();

    QString digits;
    for (const QChar c : newValue.text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    digits.truncate(slotTotal);
    const int kept = int(digits.size());
    const QString checked = validateSegments(digits);

    int caretTarget = 0;
    // An insertion can make the proposed text longer than the mask, so the caret is capped before
    // it indexes the mask.
    const int caret = std::min(newValue.selectionBase, length);
    for (int k = 0; k < caret; ++k) {
        if (mask.at(k) == QLatin1Char('#'))
            ++caretTarget;
    }
    // A padded zero moves the typed digit one slot on, and the caret must follow it: "4" turned
    // into "04" raises the target from 1 to 2.
    if (checked.size() > kept)
        caretTarget += int(checked.size()) - kept;

    QString text;
    text.reserve(length);
    int j = 0;
    int caretPosition = -1;
    for (int k = 0; k < length; ++k) {
        const bool slot = mask.at(k) == QLatin1Char('#');
        // With a mask starting "##.##" and a target of 2, typing skips the separator and puts the
        // caret at 3; deleting stops before it at 2.
        if (caretPosition < 0 && j == caretTarget && (slot || deleting))
            caretPosition = k;
        if (slot) {
            // Placeholder and mask share the index k, so the placeholder must be at least as long
            // as the mask.
            text.append(j < checked.size() ? checked.at(j) : placeholder.at(k));
            ++j;
        } else {
            text.append(mask.at(k));
        }
    }
    // No position matched, as when the last slot has just been filled: the caret goes to the end.
    if (caretPosition < 0)
        caretPosition = length;
    caretPosition = std::clamp(caretPosition, 0, length);
    return TTextEditingValue::collapsed(text, caretPosition);
}
