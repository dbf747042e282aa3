/*
 * Configures the shared record data source for companies and adds the fetch of one company by id,
 * built on the base's client, paths and record reader.
 */
#include "features/company/data/data_sources/company_remote_data_source_impl.h"

#include "features/company/company_logging.h"

// The archive segments are set explicitly because these paths are capitalised. The initialisers
// must keep RecordApi's field order.
CompanyRemoteDatasourceImpl::CompanyRemoteDatasourceImpl(std::shared_ptr<ApiClient> apiClient)
    : RecordRemoteDataSourceImpl(std::move(apiClient), RecordApi{.base = QStringLiteral("/api/Companies"),
                                                                 .archiveSegment = QStringLiteral("Archive"),
                                                                 .unarchiveSegment = QStringLiteral("Unarchive"),
                                                                 .plural = QStringLiteral("Companys"),
                                                                 .singular = QStringLiteral("Company"),
                                                                 .category = lcCompany})
{
}

QCoro::Task<std::optional<CompanyModel>> CompanyRemoteDatasourceImpl::getCompany(QString id, ViewContext context)
{
    try {
        const ApiReply reply = co_await apiClient()->getRequest(api().path(ApiPath::segment(id)), context);
        // Reading stays inside the try block, so a reply that cannot be parsed is reported and
        // gives none, just like a failed request.
        co_return readRecord(reply);
    } catch (const std::exception &error) {
        api().report(QStringLiteral("Error getting company: "), error);
        co_return std::nullopt;
    }
}
