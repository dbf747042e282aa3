/*
 * Declares the operators' controller, whose constructor takes seven use cases and stores none of
 * them; building it through the locator still makes all seven get resolved.
 */
#pragma once

#include "features/operator/domain/use_cases/operator_use_cases.h"

#include <memory>

class OperatorController
{
public:
    OperatorController(std::shared_ptr<GetOperatorsUseCase>, std::shared_ptr<GetArchivedOperatorsUseCase>,
                       std::shared_ptr<DeleteOperatorUseCase>, std::shared_ptr<ArchiveOperatorUseCase>,
                       std::shared_ptr<UnarchiveOperatorUseCase>, std::shared_ptr<UpdateOperatorUseCase>,
                       std::shared_ptr<CreateOperatorUseCase>)
    {
    }
};
