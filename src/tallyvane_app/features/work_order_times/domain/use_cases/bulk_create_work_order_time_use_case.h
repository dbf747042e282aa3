#pragma once

#include "features/work_order_times/domain/repositories/work_order_time_repository.h"

#include <memory>

// Creates many work-order times in one request and answers the reply object.
// Throws on every failure, an unanswered request included.
class BulkCreateWorkOrderTimeUseCase
{
public:
    explicit BulkCreateWorkOrderTimeUseCase(std::shared_ptr<WorkOrderTimeRepository> repository);

    QCoro::Task<Json> call(BulkWorkOrderTimeRequestModel request, ViewContext context);

private:
    std::shared_ptr<WorkOrderTimeRepository> m_repository;
};
