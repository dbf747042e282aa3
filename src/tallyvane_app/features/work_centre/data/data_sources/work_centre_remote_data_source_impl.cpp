/*
 * Builds the work-centre calls on the shared record data source and adds the default switch, a PUT
 * whose path carries the id and the flag while its body carries the record's name, description and
 * code.
 */
#include "features/work_centre/data/data_sources/work_centre_remote_data_source_impl.h"

#include "features/work_centre/work_centre_logging.h"

WorkCentreRemoteDatasourceImpl::WorkCentreRemoteDatasourceImpl(std::shared_ptr<ApiClient> apiClient)
    : RecordRemoteDataSourceImpl(std::move(apiClient), RecordApi{.base = QStringLiteral("/api/WorkCentres"),
                                                                 .plural = QStringLiteral("WorkCentres"),
                                                                 .singular = QStringLiteral("WorkCentre"),
                                                                 .category = lcWorkCentre})
{
}

QCoro::Task<std::optional<WorkCentreModel>>
WorkCentreRemoteDatasourceImpl::updateToDefault(QString id, bool flag, CreateWorkCentreModel model,
                                                ViewContext context)
{
    // The await stays inside the try, so a std::exception from the request or from reading the
    // reply is reported here and becomes an empty result.
    try {
        // For id "7" and flag true the tail is "7/true/set-default-work-centre"; the body does not
        // repeat the flag.
        const QString path = api().path(ApiPath::segment(id) + QLatin1Char('/')
                                        + (flag ? QStringLiteral("true") : QStringLiteral("false"))
                                        + QStringLiteral("/set-default-work-centre"));
        const ApiReply reply = co_await apiClient()->putRequest(path, model.toJson(), context);
        co_return readRecord(reply);
    } catch (const std::exception &error) {
        api().report(QStringLiteral("Error updating WorkCentre: "), error);
        co_return std::nullopt;
    }
}
