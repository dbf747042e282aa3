#pragma once

#include <memory>

class WorkOrderTimeRepository;

// Registered with the feature, but the client never edits a work-order time, so it
// has no operation.
class UpdateWorkOrderTimeUseCase
{
public:
    explicit UpdateWorkOrderTimeUseCase(std::shared_ptr<WorkOrderTimeRepository> repository);

private:
    std::shared_ptr<WorkOrderTimeRepository> m_repository;
};
