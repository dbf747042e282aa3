/*
 * Defines the options controller, whose constructor sets the argument order that the injection
 * function has to follow: the two reads first, then the five changes.
 */
#pragma once

#include "features/option/domain/use_cases/option_use_cases.h"

#include <memory>

class OptionController
{
public:
    OptionController(std::shared_ptr<GetOptionsUseCase>, std::shared_ptr<GetArchivedOptionsUseCase>,
                     std::shared_ptr<DeleteOptionUseCase>, std::shared_ptr<ArchiveOptionUseCase>,
                     std::shared_ptr<UnarchiveOptionUseCase>, std::shared_ptr<UpdateOptionUseCase>,
                     std::shared_ptr<CreateOptionUseCase>)
    {
    }
};
