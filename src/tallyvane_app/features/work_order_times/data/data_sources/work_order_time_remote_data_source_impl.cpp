/*
 * Sends work-order-time requests through the shared API client and turns the replies into models
 * or JSON. The list operations come from the base class, which the constructor configures; the two
 * creations are added here. They treat failure differently: the single creation logs it and
 * answers nothing, while the bulk creation throws, so its caller must be ready to catch.
 */
#include "features/work_order_times/data/data_sources/work_order_time_remote_data_source_impl.h"

#include "features/work_order_times/work_order_times_logging.h"

#include <stdexcept>

// The paths of the base class and of both creations are built from this one RecordApi.
WorkOrderTimeRemoteDataSourceImpl::WorkOrderTimeRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient)
    : RecordListRemoteDataSourceImpl(std::move(apiClient),
                                     RecordApi{.base = QStringLiteral("/api/WorkOrderTimes"),
                                               .archiveSegment = QStringLiteral("Archive"),
                                               .unarchiveSegment = QStringLiteral("Unarchive"),
                                               .plural = QStringLiteral("WorkOrderTimes"),
                                               .singular = QStringLiteral("WorkOrderTime"),
                                               .category = lcWorkOrderTimes,
                                               .quietOtherReplies = true})
{
}

QCoro::Task<std::optional<WorkOrderTimeModel>>
WorkOrderTimeRemoteDataSourceImpl::createWorkOrderTime(WorkOrderTimeRequestModel request, ViewContext context)
{
    // Building the body and reading the reply are inside the try too, so a std::exception from
    // either ends as an empty result, like a failed request.
    try {
        const ApiReply reply = co_await apiClient()->postRequestOnce(api().path(QStringLiteral("create")),
                                                                     request.toJson(), context);
        co_return readRecord(reply);
    } catch (const std::exception &error) {
        api().report(QStringLiteral("Error creating WorkOrderTime: "), error);
        co_return std::nullopt;
    }
}

QCoro::Task<Json> WorkOrderTimeRemoteDataSourceImpl::bulkCreate(BulkWorkOrderTimeRequestModel request,
                                                                ViewContext context)
{
    // Nothing is caught here: the send flow reports every failure itself.
    const ApiReply reply = co_await apiClient()->postRequestOnce(api().path(QStringLiteral("bulk-create")),
                                                                 request.toJson(), context);
    // The client has reported the refusal or the lost connection already.
    if (!reply)
        throw std::runtime_error("bulkCreate: the service gave no reply (the request failed)");
    // An object is taken as it is; a string may hold the object as JSON text and is decoded once.
    // The string "{\"count\":2}" gives {"count":2}, while "[2]" parses but is refused below.
    if (reply->is_object())
        co_return *reply;
    if (reply->is_string()) {
        Json decoded;
        try {
            decoded = Json::parse(reply->get<std::string>());
        } catch (const Json::parse_error &error) {
            // Rethrown as JsonError, so both faults of a reply text reach the caller as the same
            // type.
            throw JsonError(std::string("bulkCreate: the reply text is not JSON: ") + error.what());
        }
        if (!decoded.is_object())
            throw JsonError("bulkCreate: the reply text is not a JSON object");
        co_return decoded;
    }
    // Reached by replies such as an array or a number.
    throw std::runtime_error("Unexpected response format from bulkCreate");
}
