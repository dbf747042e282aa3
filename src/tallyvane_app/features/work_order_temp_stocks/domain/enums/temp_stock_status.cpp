/*
 * Turns a stock status into texts and reads it from JSON, where the integer 2 or the texts
 * "return" and "2" mean a return and the rest falls back to issue.
 */
#include "features/work_order_temp_stocks/domain/enums/temp_stock_status.h"

namespace TempStockStatusX {

const QList<TempStockStatus> &values()
{
    // Built on the first call and kept, so the returned reference stays valid for later use.
    static const QList<TempStockStatus> all{TempStockStatus::issue, TempStockStatus::returnStock};
    return all;
}

QString label(TempStockStatus status)
{
    return status == TempStockStatus::returnStock ? QStringLiteral("Return") : QStringLiteral("Issue");
}

QString toString(TempStockStatus status)
{
    return status == TempStockStatus::returnStock ? QStringLiteral("TempStockStatus.returnStock")
                                                  : QStringLiteral("TempStockStatus.issue");
}

TempStockStatus fromJson(const Json &value)
{
    if (value.is_number_integer()) {
        // Compared as a signed or an unsigned integer, so huge values cannot wrap onto a code.
        const bool isReturn = value.is_number_unsigned() ? value.get<std::uint64_t>() == 2
                                                         : value.get<std::int64_t>() == 2;
        return isReturn ? TempStockStatus::returnStock : TempStockStatus::issue;
    }
    if (value.is_string()) {
        // Trimmed and lowercased first, so " RETURN " matches too.
        const QString text = JsonX::toQString(value).trimmed().toLower();
        if (text == QLatin1String("return") || text == QLatin1String("2"))
            return TempStockStatus::returnStock;
    }
    // A number written as 2.0 also ends here as an issue, because it is held as a floating-point
    // value and fails the integer test.
    return TempStockStatus::issue;
}

} // namespace TempStockStatusX
