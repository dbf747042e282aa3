#pragma once

#include "core/utils/json.h"

#include <QList>
#include <QString>

// Whether stock went out to a work order or came back from it.
enum class TempStockStatus : quint8 { issue, returnStock };

namespace TempStockStatusX {

const QList<TempStockStatus> &values();

// What the service and the export file carry: 1 for issue, 2 for return.
// Inline: the export writes one per line.
inline int code(TempStockStatus status)
{
    return status == TempStockStatus::returnStock ? 2 : 1;
}
QString label(TempStockStatus status); // "Issue", "Return"
QString toString(TempStockStatus status); // "TempStockStatus.issue"

// Lenient: anything that is not clearly a return counts as an issue.
TempStockStatus fromJson(const Json &value);

} // namespace TempStockStatusX
