#pragma once

#include "reference/resource_definition.h"
#include "storage/sql.h"

// Reader devices: a number, an optional name and an optional hardware address.
class ReaderResource
{
public:
    static ResourceDefinition definition(const Sql &sql);
};
