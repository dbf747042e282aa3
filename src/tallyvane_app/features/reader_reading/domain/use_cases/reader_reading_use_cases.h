/*
 * Defines six classes that add nothing to RegistrationOnly but a distinct type. The injection code
 * builds each from a shared ReaderReadingRepository through the inherited constructors, and the
 * controller takes one of each.
 */
#pragma once

#include "core/utils/registration_only.h"
#include "features/reader_reading/domain/repositories/reader_reading_repository.h"

// The reader readings' operations: each its own type in the service locator, none with a body yet.
class CreateReaderReadingUseCase : public RegistrationOnly<ReaderReadingRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

// A class and not an alias: aliases of the same base would all be one type and could not be
// registered separately.
class DeleteReaderReadingUseCase : public RegistrationOnly<ReaderReadingRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetReaderReadingsUseCase : public RegistrationOnly<ReaderReadingRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class UnarchiveReaderReadingUseCase : public RegistrationOnly<ReaderReadingRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetArchivedReaderReadingsUseCase : public RegistrationOnly<ReaderReadingRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class ArchiveReaderReadingUseCase : public RegistrationOnly<ReaderReadingRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};
