/*
 * Defines the controller that the module's injection function builds last in the chain, from seven
 * of the eight work centre use cases. Update comes after create here, while the options controller
 * takes those two the other way round.
 */
#pragma once

#include "features/operator_work_centre/domain/use_cases/operator_work_centre_use_cases.h"

#include <memory>

class OperatorWorkCentreController
{
public:
    OperatorWorkCentreController(std::shared_ptr<GetOperatorWorkCentresUseCase>,
                                 std::shared_ptr<GetArchivedOperatorWorkCentresUseCase>,
                                 std::shared_ptr<DeleteOperatorWorkCentreUseCase>,
                                 std::shared_ptr<ArchiveOperatorWorkCentreUseCase>,
                                 std::shared_ptr<UnarchiveOperatorWorkCentreUseCase>,
                                 std::shared_ptr<CreateOperatorWorkCentreUseCase>,
                                 std::shared_ptr<UpdateOperatorWorkCentreUseCase>)
    {
    }
};
