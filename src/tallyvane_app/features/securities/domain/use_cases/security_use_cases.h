/*
 * Gives each operation on securities a class of its own over one shared base, with the base's
 * constructors inherited. They are classes and not aliases because aliases of the same base would
 * all name one type, and a registration keyed by type could not tell one operation from another.
 * Each is built from the shared SecurityRepository pointer.
 */
#pragma once

#include "core/utils/registration_only.h"
#include "features/securities/domain/repositories/security_repository.h"

// The securities' operations: each its own type in the service locator, none with a body yet.
class CreateSecurityUseCase : public RegistrationOnly<SecurityRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class DeleteSecurityUseCase : public RegistrationOnly<SecurityRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetSecuritiesUseCase : public RegistrationOnly<SecurityRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class UnarchiveSecurityUseCase : public RegistrationOnly<SecurityRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetArchivedSecuritiesUseCase : public RegistrationOnly<SecurityRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class ArchiveSecurityUseCase : public RegistrationOnly<SecurityRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class UpdateSecurityUseCase : public RegistrationOnly<SecurityRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetByWorkCentreIdUseCase : public RegistrationOnly<SecurityRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};
