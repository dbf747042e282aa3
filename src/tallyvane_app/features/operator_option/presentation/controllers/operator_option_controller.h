/*
 * Declares the operator options' controller, whose constructor takes six use cases and stores none
 * of them; its parameter list decides which ones the injection code has to look up.
 */
#pragma once

#include "features/operator_option/domain/use_cases/operator_option_use_cases.h"

#include <memory>

class OperatorOptionController
{
public:
    OperatorOptionController(std::shared_ptr<GetOperatorOptionsUseCase>,
                             std::shared_ptr<GetArchivedOperatorOptionsUseCase>,
                             std::shared_ptr<DeleteOperatorOptionUseCase>,
                             std::shared_ptr<ArchiveOperatorOptionUseCase>,
                             std::shared_ptr<UnarchiveOperatorOptionUseCase>,
                             std::shared_ptr<CreateOperatorOptionUseCase>)
    {
    }
};
