/*
 * A data source with no behaviour of its own; the API client it is given is not kept.
 */
#pragma once

#include "features/reader_reading/data/data_sources/reader_reading_remote_data_source.h"

#include <memory>

class ApiClient;

class ReaderReadingRemoteDataSourceImpl : public ReaderReadingRemoteDataSource
{
public:
    explicit ReaderReadingRemoteDataSourceImpl(std::shared_ptr<ApiClient>) {}
};
