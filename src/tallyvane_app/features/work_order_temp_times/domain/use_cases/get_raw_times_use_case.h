/*
 * Declares the single call that fetches raw scans; the repository pointer is the only thing it
 * holds between calls.
 */
#pragma once

#include "features/work_order_temp_times/domain/repositories/work_order_temp_time_repository.h"

#include <memory>

// One page of raw reader scans.
class GetRawTimesUseCase
{
public:
    explicit GetRawTimesUseCase(std::shared_ptr<WorkOrderTempTimeRepository> repository);

    QCoro::Task<PaginatedResult<RawTimeEntity>> call(SearchRequest request, ViewContext context);

private:
    std::shared_ptr<WorkOrderTempTimeRepository> m_repository;
};
