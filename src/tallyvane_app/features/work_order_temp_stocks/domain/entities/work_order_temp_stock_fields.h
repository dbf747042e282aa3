#pragma once

#include "core/utils/compact_id.h"
#include "core/utils/compact_text.h"
#include "core/utils/interned_text.h"
#include "core/utils/time_text.h"
#include "features/work_order_temp_stocks/domain/enums/temp_stock_status.h"

// The fields of a processing stock as the service keeps them, declared once for the
// wire model, the entity and the row. The keys mix "Centre" and "Center"; each
// field is named after its key. Stored compactly, as a list holds tens of thousands:
// the record's own id as a UUID's bytes, what repeats across records (a person, a
// work centre, a part) as a pointer to its one pooled copy, short texts in place, a
// null text for an absent one, times read once.
struct WorkOrderTempStockFields
{
    CompactId tempStockId;
    InternedText userId;
    NullableInternedText userName;
    NullableInternedText firstName;
    NullableInternedText lastName;
    NullableInternedText userNumber;
    CompactId workOrderId;
    CompactText workOrderNumber;
    int workOrderNumberDigit = 0;
    InternedText workCentreId;
    InternedText workCentreCode;
    NullableInternedText workCenterName;
    NullableInternedText workCenterDescription;
    InternedText partNumber;
    int quantity = 0;
    TempStockStatus status = TempStockStatus::issue;
    TimeText scanTime; // ISO-8601 as received
    bool sent = false;
    TimeText sendTime;
    bool converted = false;
    NullableCompactText notes;

    friend bool operator==(const WorkOrderTempStockFields &, const WorkOrderTempStockFields &) = default;
};
