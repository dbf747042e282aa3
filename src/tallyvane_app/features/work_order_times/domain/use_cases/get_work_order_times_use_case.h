#pragma once

#include "features/work_order_times/domain/repositories/work_order_time_repository.h"

#include <memory>

// A page of active work-order times; nothing when the service gave none.
class GetWorkOrderTimesUseCase
{
public:
    explicit GetWorkOrderTimesUseCase(std::shared_ptr<WorkOrderTimeRepository> repository);

    QCoro::Task<std::optional<PaginatedResult<WorkOrderTimeEntity>>> call(SearchRequest request,
                                                                          ViewContext context);

private:
    std::shared_ptr<WorkOrderTimeRepository> m_repository;
};
