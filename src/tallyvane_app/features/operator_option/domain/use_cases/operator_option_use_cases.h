/*
 * Defines seven operator option use cases that differ in type alone, with no members beyond what
 * RegistrationOnly brings. The inherited constructors let the injection code build them all in the
 * same way, from a shared OperatorOptionRepository. A new operation needs a class of its own here
 * and a registration in the module's injection function before the locator can supply it.
 */
#pragma once

#include "core/utils/registration_only.h"
#include "features/operator_option/domain/repositories/operator_option_repository.h"

// The operator options' operations: each its own type in the service locator, none with a body yet.
class CreateOperatorOptionUseCase : public RegistrationOnly<OperatorOptionRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class DeleteOperatorOptionUseCase : public RegistrationOnly<OperatorOptionRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetOperatorOptionsUseCase : public RegistrationOnly<OperatorOptionRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class UnarchiveOperatorOptionUseCase : public RegistrationOnly<OperatorOptionRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetArchivedOperatorOptionsUseCase : public RegistrationOnly<OperatorOptionRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class ArchiveOperatorOptionUseCase : public RegistrationOnly<OperatorOptionRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetOperatorOptionByOperatorIdUseCase : public RegistrationOnly<OperatorOptionRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};
