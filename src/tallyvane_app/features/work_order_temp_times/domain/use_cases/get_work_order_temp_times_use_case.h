/*
 * Declares the Active list's page fetch, which has the same signature as the Sent one and differs
 * in the repository method it calls.
 */
#pragma once

#include "features/work_order_temp_times/domain/repositories/work_order_temp_time_repository.h"

#include <memory>

// One page of the Active list (records not yet sent).
class GetWorkOrderTempTimesUseCase
{
public:
    explicit GetWorkOrderTempTimesUseCase(std::shared_ptr<WorkOrderTempTimeRepository> repository);

    QCoro::Task<PaginatedResult<WorkOrderTempTimeEntity>> call(WorkOrderTempTimeSearchRequest request,
                                                               ViewContext context);

private:
    std::shared_ptr<WorkOrderTempTimeRepository> m_repository;
};
