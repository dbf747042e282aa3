#pragma once

#include <memory>

class WorkOrderRepository;

// Registered with the feature; the client never changes work orders, so it has no
// operation and does not keep the repository.
class DeleteWorkOrderUseCase
{
public:
    explicit DeleteWorkOrderUseCase(std::shared_ptr<WorkOrderRepository> repository);
};
