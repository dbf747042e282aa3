/*
 * Defines seven operator use cases that differ in type alone, all on the same RegistrationOnly
 * base. The inherited constructors are what let the injection code build them from a shared
 * OperatorRepository. Plain aliases of the base would not do: they would all name one type, and a
 * lookup by type could not tell the operations apart.
 */
#pragma once

#include "core/utils/registration_only.h"
#include "features/operator/domain/repositories/operator_repository.h"

// The operators' operations: each its own type in the service locator, none with a body yet.
class CreateOperatorUseCase : public RegistrationOnly<OperatorRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class DeleteOperatorUseCase : public RegistrationOnly<OperatorRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetOperatorsUseCase : public RegistrationOnly<OperatorRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class UpdateOperatorUseCase : public RegistrationOnly<OperatorRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class UnarchiveOperatorUseCase : public RegistrationOnly<OperatorRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetArchivedOperatorsUseCase : public RegistrationOnly<OperatorRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class ArchiveOperatorUseCase : public RegistrationOnly<OperatorRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};
