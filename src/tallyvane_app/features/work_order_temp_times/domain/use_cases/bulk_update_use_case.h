#pragma once

#include "features/work_order_temp_times/domain/repositories/work_order_temp_time_repository.h"

#include <memory>

// Marks processing times sent; false when the service did not.
class BulkUpdateUseCase
{
public:
    explicit BulkUpdateUseCase(std::shared_ptr<WorkOrderTempTimeRepository> repository);

    QCoro::Task<bool> call(QStringList tempTimeIds, ViewContext context);

private:
    std::shared_ptr<WorkOrderTempTimeRepository> m_repository;
};
