#pragma once

#include "features/work_order_temp_times/domain/repositories/work_order_temp_time_repository.h"

#include <memory>

// Saves one processing time and answers the record as stored.
class UpdateWorkOrderTempTimeUseCase
{
public:
    explicit UpdateWorkOrderTempTimeUseCase(std::shared_ptr<WorkOrderTempTimeRepository> repository);

    QCoro::Task<std::optional<WorkOrderTempTimeEntity>>
    call(QString id, UpdateWorkOrderTempTimeRequestModel request, ViewContext context);

private:
    std::shared_ptr<WorkOrderTempTimeRepository> m_repository;
};
