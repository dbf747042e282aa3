/*
 * Copies a scan from its wire model into the domain and builds a display name. The model's
 * tradesPersonId, userId and operatorNumberDigit are not carried over.
 */
#include "features/work_order_temp_times/domain/entities/raw_time_entity.h"

#include "features/work_order_temp_times/data/models/raw_time_model.h"

RawTimeEntity RawTimeEntity::fromModel(const RawTimeModel &model)
{
    RawTimeEntity out;
    out.tempTimeId = model.tempTimeId;
    out.readerNumber = model.readerNumber;
    out.firstName = model.firstName;
    out.lastName = model.lastName;
    out.tradesPersonNumber = model.tradesPersonNumber;
    out.workOrderNumber = model.workOrderNumber;
    out.operatorNumber = model.operatorNumber;
    out.time = model.time;
    out.type = model.type;
    return out;
}

QString RawTimeEntity::fullName() const
{
    // With only the last name "Lee" this joins to " Lee" and trims to "Lee". With neither name the
    // blank goes too and the text is empty.
    return (firstName.value_or(QString()) + QLatin1Char(' ') + lastName.value_or(QString())).trimmed();
}
