/*
 * Supplies the shared record data source with the path, names and logging category for activity
 * types.
 */
#include "features/classification/data/data_sources/classification_remote_data_source_impl.h"

#include "features/classification/classification_logging.h"

// Designated initialisers must follow the order in which RecordApi declares its fields. The
// archive segments are not set here, so its defaults apply.
ClassificationRemoteDatasourceImpl::ClassificationRemoteDatasourceImpl(std::shared_ptr<ApiClient> apiClient)
    : RecordRemoteDataSourceImpl(std::move(apiClient), RecordApi{.base = QStringLiteral("/api/Classifications"),
                                                                 .plural = QStringLiteral("Classifications"),
                                                                 .singular = QStringLiteral("Classification"),
                                                                 .category = lcClassification})
{
}
