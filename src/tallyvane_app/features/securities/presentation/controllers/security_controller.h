/*
 * Fixes, through its constructor's parameter types, which seven use cases must be resolved before
 * a securities controller can be made; the pointers are dropped at once.
 */
#pragma once

#include "features/securities/domain/use_cases/security_use_cases.h"

#include <memory>

class SecurityController
{
public:
    SecurityController(std::shared_ptr<GetSecuritiesUseCase>, std::shared_ptr<GetArchivedSecuritiesUseCase>,
                       std::shared_ptr<DeleteSecurityUseCase>, std::shared_ptr<ArchiveSecurityUseCase>,
                       std::shared_ptr<UnarchiveSecurityUseCase>, std::shared_ptr<UpdateSecurityUseCase>,
                       std::shared_ptr<CreateSecurityUseCase>)
    {
    }
};
