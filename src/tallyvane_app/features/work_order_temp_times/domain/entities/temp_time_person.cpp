/*
 * Picks a person's totals key: the trimmed user number, else the trimmed user id, else the user
 * name as it stands.
 */
#include "features/work_order_temp_times/domain/entities/temp_time_person.h"

namespace {
// The text without blanks around it, null when nothing is left.
template<bool Nullable>
NullableInternedText trimmedOrNull(const BasicInternedText<Nullable> &text)
{
    const QStringView whole = text.view();
    const QStringView trimmed = whole.trimmed();
    if (trimmed.isEmpty())
        return {};
    // Nothing was trimmed, so the existing text is handed back instead of a new one being built.
    if (trimmed.size() == whole.size())
        return text;
    return NullableInternedText(trimmed);
}
} // namespace

void TempTimePerson::derive()
{
    totalsKey = trimmedOrNull(userNumber);
    if (totalsKey.isNull())
        totalsKey = trimmedOrNull(userId);
    if (totalsKey.isNull())
        totalsKey = userName;
}
