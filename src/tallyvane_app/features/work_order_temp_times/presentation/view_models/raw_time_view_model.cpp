/*
 * Turns a raw scan entity into the values the table shows, and derives the row's list key and time
 * text from them.
 */
#include "features/work_order_temp_times/presentation/view_models/raw_time_view_model.h"

#include "core/utils/date_time_helper.h"
#include "core/utils/iso_date_time.h"
#include "features/work_order_temp_times/domain/entities/raw_time_entity.h"

#include <QStringList>

RawTimeViewModel RawTimeViewModel::fromEntity(const RawTimeEntity &entity)
{
    RawTimeViewModel out;
    out.tempTimeId = entity.tempTimeId;
    out.readerNumber = entity.readerNumber;
    const QString fullName = entity.fullName();
    // Without a full name the trades person's number stands in, and with neither the name is
    // empty.
    out.name = !fullName.isEmpty() ? fullName : entity.tradesPersonNumber.value_or(QString());
    out.workOrderNumber = entity.workOrderNumber;
    out.operatorNumber = entity.operatorNumber.value_or(QString());
    out.time = entity.time;
    out.type = entity.type;
    return out;
}

QString RawTimeViewModel::id() const
{
    if (!tempTimeId.isEmpty())
        return tempTimeId;
    // Missing values keep their separator: reader "3", operator "20" and type "IN" alone give
    // "3__20__IN".
    return QStringList{readerNumber.value_or(QString()), workOrderNumber.value_or(QString()), operatorNumber,
                       time ? IsoDateTime::format(*time) : QString(), type.value_or(QString())}
        .join(QLatin1Char('_'));
}

QString RawTimeViewModel::formattedTime() const
{
    return DateTimeHelper::formattedDate(time);
}
