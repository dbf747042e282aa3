#pragma once

#include "features/work_order_times/domain/repositories/work_order_time_repository.h"

#include <memory>

// Creates one work-order time. Never throws: nothing means it was not created.
class CreateWorkOrderTimeUseCase
{
public:
    explicit CreateWorkOrderTimeUseCase(std::shared_ptr<WorkOrderTimeRepository> repository);

    QCoro::Task<std::optional<WorkOrderTimeEntity>> call(WorkOrderTimeRequestModel request, ViewContext context);

private:
    std::shared_ptr<WorkOrderTimeRepository> m_repository;
};
