#pragma once

#include "features/work_order_temp_times/domain/repositories/work_order_temp_time_repository.h"

#include <memory>

// Deletes one raw scan; throws when the service did not.
class DeleteRawTimeUseCase
{
public:
    explicit DeleteRawTimeUseCase(std::shared_ptr<WorkOrderTempTimeRepository> repository);

    QCoro::Task<> call(QString id, ViewContext context);

private:
    std::shared_ptr<WorkOrderTempTimeRepository> m_repository;
};
