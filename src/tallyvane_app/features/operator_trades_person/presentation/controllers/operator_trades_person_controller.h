/*
 * Defines a controller whose constructor fixes the order in which six use cases are handed over.
 * Each arrives as a shared pointer, and none is stored, so the controller does not keep a use case
 * alive.
 */
#pragma once

#include "features/operator_trades_person/domain/use_cases/operator_trades_person_use_cases.h"

#include <memory>

class OperatorTradesPersonController
{
public:
    OperatorTradesPersonController(std::shared_ptr<GetOperatorTradesPersonsUseCase>,
                                   std::shared_ptr<GetArchivedOperatorTradesPersonsUseCase>,
                                   std::shared_ptr<DeleteOperatorTradesPersonUseCase>,
                                   std::shared_ptr<ArchiveOperatorTradesPersonUseCase>,
                                   std::shared_ptr<UnarchiveOperatorTradesPersonUseCase>,
                                   std::shared_ptr<CreateOperatorTradesPersonUseCase>)
    {
    }
};
