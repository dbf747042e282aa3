#pragma once

#include "core/records/record_remote_data_source_impl.h"
#include "features/reader/data/data_sources/reader_remote_data_source.h"

// The readers under "/api/Readers", archived and restored under capitalised paths.
class ReaderRemoteDataSourceImpl : public RecordRemoteDataSourceImpl<ReaderRecord>
{
public:
    explicit ReaderRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient);
};
