/*
 * Declares seven class types that differ in identity, not in content: each derives from the same
 * base over OptionRepository and inherits its constructors. That common shape lets the module's
 * registration template build any of them from the repository pointer. The options controller
 * takes all seven.
 */
#pragma once

#include "core/utils/registration_only.h"
#include "features/option/domain/repositories/option_repository.h"

// The options' operations: each its own type in the service locator, none with a body yet.
class GetOptionsUseCase : public RegistrationOnly<OptionRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

// Being a distinct type is what lets the locator and the controller's parameter list tell it from
// its siblings.
class GetArchivedOptionsUseCase : public RegistrationOnly<OptionRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class CreateOptionUseCase : public RegistrationOnly<OptionRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class UpdateOptionUseCase : public RegistrationOnly<OptionRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class DeleteOptionUseCase : public RegistrationOnly<OptionRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class ArchiveOptionUseCase : public RegistrationOnly<OptionRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class UnarchiveOptionUseCase : public RegistrationOnly<OptionRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};
