#pragma once

#include "core/router.h"
#include "reference/resource_definition.h"
#include "storage/sql.h"

class ArchivableResource;

// Companies. A super-user maintains them all; any other role sees and updates only its own.
class CompanyResource
{
public:
    static ResourceDefinition definition(const Sql &sql);
    static void registerGet(Router &router, const ArchivableResource &resource);
};
