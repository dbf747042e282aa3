#pragma once

#include "features/work_order_times/domain/repositories/work_order_time_repository.h"

#include <memory>

// Deletes one work-order time; false when the service did not.
class DeleteWorkOrderTimeUseCase
{
public:
    explicit DeleteWorkOrderTimeUseCase(std::shared_ptr<WorkOrderTimeRepository> repository);

    QCoro::Task<bool> call(QString id, ViewContext context);

private:
    std::shared_ptr<WorkOrderTimeRepository> m_repository;
};
