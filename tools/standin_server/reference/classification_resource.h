#pragma once

#include "reference/resource_definition.h"
#include "storage/sql.h"

// Activity types: a code with an optional description.
class ClassificationResource
{
public:
    static ResourceDefinition definition(const Sql &sql);
};
