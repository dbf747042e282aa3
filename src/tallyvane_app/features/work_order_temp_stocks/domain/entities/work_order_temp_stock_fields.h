#pragma once

#include "core/utils/compact_id.h"
#include "core/utils/compact_text.h"
#include "core/utils/interned_text.h"
#include "core/utils/pooled_record.h"
#include "core/utils/time_text.h"
#include "features/work_order_temp_stocks/domain/entities/temp_stock_person.h"
#include "features/work_order_temp_stocks/domain/entities/temp_stock_work_centre.h"
#include "features/work_order_temp_stocks/domain/enums/temp_stock_status.h"

// The fields of a processing stock as the service keeps them, declared once for the
// wire model, the entity and the row. Stored compactly, as a list holds tens of
// thousands: the person and the work centre each as the number of their one pooled
// record, what else repeats (a work order, a part) as a pooled text, the record's
// own id as a UUID's bytes, short texts in place, a null text for an absent one,
// times read once. Declared by size, not in the wire's order, so nothing is padded.
struct WorkOrderTempStockFields
{
    PooledRecord<TempStockPerson> person;
    PooledRecord<TempStockWorkCentre> workCentre;
    InternedText workOrderId;
    InternedText partNumber;
    TimeText scanTime; // ISO-8601 as received
    TimeText sendTime;
    CompactId tempStockId;
    CompactText workOrderNumber;
    NullableCompactText notes;
    int workOrderNumberDigit = 0;
    int quantity = 0;
    TempStockStatus status = TempStockStatus::issue;
    bool sent = false;
    bool converted = false;

    friend bool operator==(const WorkOrderTempStockFields &, const WorkOrderTempStockFields &) = default;
};
static_assert(sizeof(WorkOrderTempStockFields) == 112);
