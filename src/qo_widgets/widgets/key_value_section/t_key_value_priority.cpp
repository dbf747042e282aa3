/*
 * Decides from a pair's content and position how far its cell may be squeezed, and what squeezing
 * costs in the row search. The first matching test wins.
 */
#include "qo_widgets/widgets/key_value_section/t_key_value_priority.h"

TKeyValuePriority TKeyValuePriorities::classify(const TKeyValue &item, int index)
{
    if (item.width)
        return TKeyValuePriority::fixed;
    if (item.widget)
        return index > 2 ? TKeyValuePriority::structured : TKeyValuePriority::fixed;
    const QString text = item.value.value_or(QString()).trimmed();
    if (text.size() <= 10)
        return TKeyValuePriority::fixed;
    if (!text.contains(QLatin1Char(' ')))
        return TKeyValuePriority::structured;
    // From the fourth pair on, texts with spaces give way more: "Paid by bank transfer", 21
    // characters, is compact at index 3 but structured at index 1.
    if (index > 2)
        return text.size() > 30 ? TKeyValuePriority::prose : TKeyValuePriority::compact;
    return TKeyValuePriority::structured;
}

double TKeyValuePriorities::weight(TKeyValuePriority priority)
{
    switch (priority) {
    case TKeyValuePriority::fixed: return 10;
    case TKeyValuePriority::structured: return 4;
    case TKeyValuePriority::compact: return 2;
    case TKeyValuePriority::prose: return 1;
    }
    return 1;
}
