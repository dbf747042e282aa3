/*
 * Makes the entity by copying the base part that it shares with the wire model.
 */
#include "features/trades_person/domain/entities/trades_person_entity.h"

#include "features/trades_person/data/models/trades_person_model.h"

TradesPersonEntity TradesPersonEntity::fromModel(const TradesPersonModel &m)
{
    return TradesPersonEntity{static_cast<const TradesPersonFields &>(m)};
}
