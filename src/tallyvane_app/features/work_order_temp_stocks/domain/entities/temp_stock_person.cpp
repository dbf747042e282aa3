#include "features/work_order_temp_stocks/domain/entities/temp_stock_person.h"

#include <QStringList>

TempStockPerson TempStockPerson::of(InternedText userId, NullableInternedText userName,
                                    NullableInternedText firstName, NullableInternedText lastName,
                                    NullableInternedText userNumber)
{
    return {userId, userName, firstName, lastName, userNumber, displayNameOf(userName, firstName, lastName)};
}

NullableInternedText TempStockPerson::displayNameOf(NullableInternedText userName, NullableInternedText firstName,
                                                    NullableInternedText lastName)
{
    if (!userName.isEmpty())
        return userName;
    if (userName)
        return {};
    QStringList parts;
    for (const NullableInternedText &part : {firstName, lastName}) {
        if (!part.isEmpty())
            parts << part.text();
    }
    const QString name = parts.join(QLatin1Char(' '));
    return name.isEmpty() ? NullableInternedText() : NullableInternedText(name);
}
