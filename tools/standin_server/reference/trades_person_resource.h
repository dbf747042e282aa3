#pragma once

#include "reference/resource_definition.h"
#include "storage/sql.h"

// Trades persons: a number, a work centre and an activity type, linked to a user whose names
// they show.
class TradesPersonResource
{
public:
    static ResourceDefinition definition(const Sql &sql);
};
