#pragma once

#include "core/utils/list_sharing.h"
#include "core/utils/record_id.h"
#include "core/utils/shared_group.h"
#include "core/utils/time_text.h"
#include "features/work_order_temp_times/domain/entities/temp_time_activity.h"
#include "features/work_order_temp_times/domain/entities/temp_time_person.h"
#include "features/work_order_temp_times/domain/entities/temp_time_work_centre.h"

#include <QString>

#include <optional>

// The thirty fields of a processing time as the service keeps them, declared once for
// the wire model, the entity and the row, in the service's order. The person, the work
// centre and the activity each as one group its row's copies share. A
// std::optional<QString> is a text the record may leave out (null, told apart from
// empty); times keep their text and the instant it names.
struct WorkOrderTempTimeFields
{
    RecordId tempTimeId;
    SharedGroup<TempTimePerson> person;
    QString operationNumber;
    QString workOrderId;
    QString workOrderNumber;
    int workOrderNumberDigit = 0;
    QString operatorId;
    QString operatorNumber;
    int operatorNumberDigit = 0;
    SharedGroup<TempTimeActivity> activity;
    SharedGroup<TempTimeWorkCentre> workCentre;
    TimeText startTime;
    std::optional<QString> startRecordId;
    std::optional<QString> startReaderId;
    TimeText endTime;
    std::optional<QString> endRecordId;
    std::optional<QString> endReaderId;
    double hours = 0.0;
    double total = 0.0;
    double dailyTotal = 0.0;
    bool sent = false;
    TimeText sendTime;
    bool converted = false;

    // The groups that repeat across a list's records, and the operation number an
    // export line reads, as the list's sharing holds them. Other texts repeat less and
    // cost more to look up than they save.
    using Sharing = ListSharing<TempTimePerson, TempTimeActivity, TempTimeWorkCentre>;
    void shareRepeated(Sharing &sharing)
    {
        sharing.share(person);
        sharing.share(operationNumber);
        sharing.share(activity);
        sharing.share(workCentre);
    }

    friend bool operator==(const WorkOrderTempTimeFields &, const WorkOrderTempTimeFields &) = default;
};
