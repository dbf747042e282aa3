/*
 * A repository with no behaviour of its own; it does not store the data source, so it does not
 * keep it alive either.
 */
#pragma once

#include "features/reader_reading/data/data_sources/reader_reading_remote_data_source.h"
#include "features/reader_reading/domain/repositories/reader_reading_repository.h"

#include <memory>

class ReaderReadingRepositoryImpl : public ReaderReadingRepository
{
public:
    explicit ReaderReadingRepositoryImpl(std::shared_ptr<ReaderReadingRemoteDataSource>) {}
};
