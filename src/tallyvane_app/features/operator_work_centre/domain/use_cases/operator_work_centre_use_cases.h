/*
 * Declares eight class types over one common base, all bound to the same repository interface.
 * Each pulls in the base's constructors with a using declaration, so one generic factory can build
 * them all in the same way. A new operation needs a class here and a registration in the module's
 * injection function.
 */
#pragma once

#include "core/utils/registration_only.h"
#include "features/operator_work_centre/domain/repositories/operator_work_centre_repository.h"

// The operator work centres' operations: each its own type in the service locator, none with a body yet.
class CreateOperatorWorkCentreUseCase : public RegistrationOnly<OperatorWorkCentreRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

// A class of its own rather than an alias: an alias would be the same type and could not have a
// separate locator entry.
class DeleteOperatorWorkCentreUseCase : public RegistrationOnly<OperatorWorkCentreRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetOperatorWorkCentresUseCase : public RegistrationOnly<OperatorWorkCentreRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class UnarchiveOperatorWorkCentreUseCase : public RegistrationOnly<OperatorWorkCentreRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetArchivedOperatorWorkCentresUseCase : public RegistrationOnly<OperatorWorkCentreRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class ArchiveOperatorWorkCentreUseCase : public RegistrationOnly<OperatorWorkCentreRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

// Registered like its siblings but not among the controller's constructor parameters.
class GetOperatorWorkCentreByOperatorIdUseCase : public RegistrationOnly<OperatorWorkCentreRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class UpdateOperatorWorkCentreUseCase : public RegistrationOnly<OperatorWorkCentreRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};
