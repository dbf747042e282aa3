/*
 * Builds a person together with the name that rows show; of calls displayNameOf and stores its
 * answer beside the given fields.
 */
#include "features/work_order_temp_stocks/domain/entities/temp_stock_person.h"

#include <QStringList>

TempStockPerson TempStockPerson::of(QString userId, std::optional<QString> userName,
                                    std::optional<QString> firstName, std::optional<QString> lastName,
                                    std::optional<QString> userNumber)
{
    // Made before the fields are moved below; after the moves the names would be gone.
    std::optional<QString> displayName = displayNameOf(userName, firstName, lastName);
    return {std::move(userId),   std::move(userName),   std::move(firstName),
            std::move(lastName), std::move(userNumber), std::move(displayName)};
}

std::optional<QString> TempStockPerson::displayNameOf(const std::optional<QString> &userName,
                                                      const std::optional<QString> &firstName,
                                                      const std::optional<QString> &lastName)
{
    if (userName && !userName->isEmpty())
        return userName;
    if (userName)
        return std::nullopt;
    QStringList parts;
    for (const std::optional<QString> *part : {&firstName, &lastName}) {
        // Empty parts stay out of the join, so first name "Ann" with an empty last name gives
        // "Ann", without a trailing space.
        if (*part && !(*part)->isEmpty())
            parts << **part;
    }
    const QString name = parts.join(QLatin1Char(' '));
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}
