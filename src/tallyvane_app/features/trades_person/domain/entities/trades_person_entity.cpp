#include "features/trades_person/domain/entities/trades_person_entity.h"

#include "features/trades_person/data/models/trades_person_model.h"

TradesPersonEntity TradesPersonEntity::fromModel(const TradesPersonModel &m)
{
    return {m.tradesPersonId,
            m.firstName,
            m.lastName,
            m.number,
            m.companyId,
            m.userId,
            m.classificationId,
            m.workCentreId,
            m.workCentreDescription,
            m.classificationDescription};
}
