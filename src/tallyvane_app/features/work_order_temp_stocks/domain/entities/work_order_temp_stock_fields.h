#pragma once

#include "core/utils/list_sharing.h"
#include "core/utils/record_id.h"
#include "core/utils/shared_group.h"
#include "core/utils/time_text.h"
#include "features/work_order_temp_stocks/domain/entities/temp_stock_person.h"
#include "features/work_order_temp_stocks/domain/entities/temp_stock_work_centre.h"
#include "features/work_order_temp_stocks/domain/enums/temp_stock_status.h"

#include <QString>

#include <optional>

// The fields of a processing stock as the service keeps them, declared once for the
// wire model, the entity and the row, in the service's order. The person and the work
// centre each as one group its row's copies share; a std::optional<QString> is a text
// the record may leave out; times keep their text and the instant it names.
struct WorkOrderTempStockFields
{
    RecordId tempStockId;
    SharedGroup<TempStockPerson> person;
    QString workOrderId;
    QString workOrderNumber;
    int workOrderNumberDigit = 0;
    SharedGroup<TempStockWorkCentre> workCentre;
    QString partNumber;
    qint64 quantity = 0; // whole, as the service holds it: a tick or an edit sends it back
    TempStockStatus status = TempStockStatus::issue;
    TimeText scanTime; // ISO-8601 as received
    bool sent = false;
    TimeText sendTime;
    bool converted = false;
    std::optional<QString> notes;

    // The groups that repeat across a list's records, and the part number an export
    // line reads, as the list's sharing holds them. Other texts repeat less and cost
    // more to look up than they save.
    using Sharing = ListSharing<TempStockPerson, TempStockWorkCentre>;
    void shareRepeated(Sharing &sharing)
    {
        sharing.share(person);
        sharing.share(workCentre);
        sharing.share(partNumber);
    }

    friend bool operator==(const WorkOrderTempStockFields &, const WorkOrderTempStockFields &) = default;
};
