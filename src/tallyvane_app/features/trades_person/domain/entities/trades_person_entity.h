/*
 * Gives the shared trades-person fields a type apart from the wire model.
 */
#pragma once

#include "features/trades_person/domain/entities/trades_person_fields.h"

struct TradesPersonModel;

struct TradesPersonEntity : TradesPersonFields
{
    static TradesPersonEntity fromModel(const TradesPersonModel &model);
};
