/*
 * Fixes the shared record data source to the activity-type record, so the constructor is all that
 * is declared here.
 */
#pragma once

#include "core/records/record_remote_data_source_impl.h"
#include "features/classification/data/data_sources/classification_remote_data_source.h"

// The activity types under "/api/Classifications".
class ClassificationRemoteDatasourceImpl : public RecordRemoteDataSourceImpl<ClassificationRecord>
{
public:
    explicit ClassificationRemoteDatasourceImpl(std::shared_ptr<ApiClient> apiClient);
};
