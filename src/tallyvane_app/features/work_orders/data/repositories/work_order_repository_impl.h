/*
 * Names the shared lookup repository for work orders and inherits its constructor, adding no
 * behaviour or state.
 */
#pragma once

#include "core/records/record_repository_impl.h"
#include "features/work_orders/data/data_sources/work_order_remote_data_source.h"
#include "features/work_orders/domain/repositories/work_order_repository.h"

class WorkOrderRepositoryImpl : public RecordLookupRepositoryImpl<WorkOrderRecord>
{
public:
    using RecordLookupRepositoryImpl::RecordLookupRepositoryImpl;
};
