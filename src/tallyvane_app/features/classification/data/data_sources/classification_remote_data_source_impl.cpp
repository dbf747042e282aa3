#include "features/classification/data/data_sources/classification_remote_data_source_impl.h"

ClassificationRemoteDatasourceImpl::ClassificationRemoteDatasourceImpl(std::shared_ptr<ApiClient> apiClient)
    : RecordRemoteDataSourceImpl(std::move(apiClient), RecordApi{.base = QStringLiteral("/api/Classifications"),
                                                                 .plural = QStringLiteral("Classifications"),
                                                                 .singular = QStringLiteral("Classification")})
{
}
