/*
 * Declares the single call that fetches a page for the Sent list from a shared repository.
 */
#pragma once

#include "features/work_order_temp_times/domain/repositories/work_order_temp_time_repository.h"

#include <memory>

// One page of the Sent list (converted records).
class GetConvertedTempTimesUseCase
{
public:
    explicit GetConvertedTempTimesUseCase(std::shared_ptr<WorkOrderTempTimeRepository> repository);

    QCoro::Task<PaginatedResult<WorkOrderTempTimeEntity>> call(WorkOrderTempTimeSearchRequest request,
                                                               ViewContext context);

private:
    // Shared ownership keeps the repository alive for as long as this use case exists.
    std::shared_ptr<WorkOrderTempTimeRepository> m_repository;
};
