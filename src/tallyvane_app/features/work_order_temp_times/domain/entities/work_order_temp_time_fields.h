#pragma once

#include "core/utils/compact_id.h"
#include "core/utils/compact_text.h"
#include "core/utils/interned_text.h"
#include "core/utils/time_text.h"

// The thirty fields of a processing time as the service keeps them, declared once
// for the wire model, the entity and the row. Compact, as lists hold many thousand:
// texts that repeat across records are pooled, ids and short texts sit in place,
// times are read once. A Nullable text is one the record may leave out (null, told
// apart from empty). Declared by size, not in the wire's order, so nothing is padded.
struct WorkOrderTempTimeFields
{
    TimeText startTime;
    TimeText endTime;
    TimeText sendTime;
    double hours = 0.0;
    double total = 0.0;
    double dailyTotal = 0.0;
    InternedText userId;
    InternedText operationNumber;
    NullableInternedText userName;
    NullableInternedText userNumber;
    InternedText workOrderId;
    InternedText operatorId;
    InternedText operatorNumber;
    InternedText classificationId;
    InternedText classificationCode;
    NullableInternedText classificationDescription;
    InternedText workCenterId;
    InternedText workCentreCode;
    InternedText workCenterName;
    NullableInternedText workCenterDescription;
    NullableInternedText startReaderId;
    NullableInternedText endReaderId;
    CompactId tempTimeId;
    NullableCompactId startRecordId;
    NullableCompactId endRecordId;
    int workOrderNumberDigit = 0;
    int operatorNumberDigit = 0;
    CompactText workOrderNumber;
    bool sent = false;
    bool converted = false;

    friend bool operator==(const WorkOrderTempTimeFields &, const WorkOrderTempTimeFields &) = default;
};
