#pragma once

#include "core/utils/compact_id.h"
#include "core/utils/compact_text.h"
#include "core/utils/interned_text.h"
#include "core/utils/pooled_record.h"
#include "core/utils/time_text.h"
#include "features/work_order_temp_times/domain/entities/temp_time_activity.h"
#include "features/work_order_temp_times/domain/entities/temp_time_person.h"
#include "features/work_order_temp_times/domain/entities/temp_time_work_centre.h"

// The thirty fields of a processing time as the service keeps them, declared once
// for the wire model, the entity and the row. Compact, as lists hold many thousand:
// the person, the work centre and the activity each as the number of their one
// pooled record, other texts that repeat across records pooled, ids and short texts
// in place, times read once. A Nullable text is one the record may leave out (null,
// told apart from empty). What an "upload.dat" line reads comes first, within 64
// bytes; the rest by size, so nothing is padded.
struct WorkOrderTempTimeFields
{
    TimeText endTime;
    CompactText workOrderNumber;
    double hours = 0.0;
    InternedText operationNumber;
    InternedText operatorNumber;
    PooledRecord<TempTimePerson> person;
    PooledRecord<TempTimeWorkCentre> workCentre;
    PooledRecord<TempTimeActivity> activity;
    InternedText workOrderId;

    TimeText startTime;
    TimeText sendTime;
    double total = 0.0;
    double dailyTotal = 0.0;
    InternedText operatorId;
    NullableInternedText startReaderId;
    NullableInternedText endReaderId;
    int workOrderNumberDigit = 0;
    int operatorNumberDigit = 0;
    CompactId tempTimeId;
    NullableCompactId startRecordId;
    NullableCompactId endRecordId;
    bool sent = false;
    bool converted = false;

    friend bool operator==(const WorkOrderTempTimeFields &, const WorkOrderTempTimeFields &) = default;
};
static_assert(sizeof(WorkOrderTempTimeFields) == 192);
