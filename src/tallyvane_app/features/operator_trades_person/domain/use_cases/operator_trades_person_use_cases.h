/*
 * Defines seven operator trades person use cases that differ in type alone and take everything
 * else from RegistrationOnly. Because they inherit its constructors, one helper template in the
 * injection code can build them all from a shared OperatorTradesPersonRepository. The class names
 * serve as lookup types, so renaming or removing one also means changing the injection code and,
 * where it is a parameter there, the controller.
 */
#pragma once

#include "core/utils/registration_only.h"
#include "features/operator_trades_person/domain/repositories/operator_trades_person_repository.h"

// The operator trades persons' operations: each its own type in the service locator, none with a body yet.
class CreateOperatorTradesPersonUseCase : public RegistrationOnly<OperatorTradesPersonRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class DeleteOperatorTradesPersonUseCase : public RegistrationOnly<OperatorTradesPersonRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetOperatorTradesPersonsUseCase : public RegistrationOnly<OperatorTradesPersonRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class UnarchiveOperatorTradesPersonUseCase : public RegistrationOnly<OperatorTradesPersonRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetArchivedOperatorTradesPersonsUseCase : public RegistrationOnly<OperatorTradesPersonRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class ArchiveOperatorTradesPersonUseCase : public RegistrationOnly<OperatorTradesPersonRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetOperatorTradePersonByOperatorIdUseCase : public RegistrationOnly<OperatorTradesPersonRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};
