#pragma once

#include "features/work_centre/domain/repositories/work_centre_repository.h"

#include <memory>

// Sets or clears one work centre's default flag; the stored record, or none.
class SetDefaultWorkCentreUseCase
{
public:
    explicit SetDefaultWorkCentreUseCase(std::shared_ptr<WorkCentreRepository> repository);

    QCoro::Task<std::optional<WorkCentreEntity>> call(ViewContext context, QString id, bool flag,
                                                      CreateWorkCentreModel model);

private:
    std::shared_ptr<WorkCentreRepository> m_repository;
};
