#pragma once

#include "features/work_order_times/domain/repositories/work_order_time_repository.h"

#include <memory>

// Restores one archived work-order time; false when the service did not.
class UnarchiveWorkOrderTimeUseCase
{
public:
    explicit UnarchiveWorkOrderTimeUseCase(std::shared_ptr<WorkOrderTimeRepository> repository);

    QCoro::Task<bool> call(QString id, ViewContext context);

private:
    std::shared_ptr<WorkOrderTimeRepository> m_repository;
};
