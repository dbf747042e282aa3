#pragma once

#include "core/router.h"
#include "reference/resource_definition.h"
#include "storage/sql.h"

class ArchivableResource;

// Work centres, with the one operation the pattern lacks: switching the default flag.
class WorkCentreResource
{
public:
    static ResourceDefinition definition(const Sql &sql);
    static void registerSetDefault(Router &router, const Sql &sql, const ArchivableResource &resource);
};
