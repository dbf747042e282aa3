#pragma once

#include "core/clients/api_client.h"
#include "core/clients/api_path.h"
#include "core/records/record_api.h"
#include "core/records/record_remote_data_source.h"

#include <memory>

// The seven standard calls over the service's record endpoints. Interface is the
// feature's abstract data source when it adds calls of its own.
template<RecordTypes R, class Interface = RecordRemoteDataSource<R>>
class RecordRemoteDataSourceImpl : public Interface
{
public:
    using Model = typename R::Model;
    using Page = PaginatedResult<Model>;

    RecordRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient, RecordApi api)
        : m_apiClient(std::move(apiClient)), m_api(std::move(api))
    {
    }

    QCoro::Task<std::optional<Page>> getRecords(SearchRequest request, ViewContext context) override
    {
        return fetchPage(QStringLiteral("pagination"), std::move(request), std::move(context),
                         QStringLiteral("Error fetching %1: ").arg(m_api.plural));
    }

    QCoro::Task<std::optional<Page>> getArchivedRecords(SearchRequest request, ViewContext context) override
    {
        return fetchPage(QStringLiteral("archived-pagination"), std::move(request), std::move(context),
                         QStringLiteral("Error fetching archived %1: ").arg(m_api.plural));
    }

    QCoro::Task<std::optional<Model>> createRecord(typename R::CreateRequest request, ViewContext context) override
    {
        try {
            // A creation is sent at most once, even over a dropped connection.
            const ApiReply reply = co_await m_apiClient->postRequestOnce(m_api.base, request.toJson(), context);
            co_return readRecord(reply);
        } catch (const std::exception &error) {
            m_api.report(QStringLiteral("Error creating %1: ").arg(m_api.singular), error);
            co_return std::nullopt;
        }
    }

    QCoro::Task<std::optional<Model>> updateRecord(QString id, typename R::UpdateRequest request,
                                                   ViewContext context) override
    {
        try {
            const ApiReply reply = co_await m_apiClient->putRequest(m_api.path(ApiPath::segment(id)),
                                                                    request.toJson(), context);
            co_return readRecord(reply);
        } catch (const std::exception &error) {
            m_api.report(QStringLiteral("Error updating %1: ").arg(m_api.singular), error);
            co_return std::nullopt;
        }
    }

    QCoro::Task<std::optional<QString>> deleteRecord(QString id, ViewContext context) override
    {
        try {
            const ApiReply reply = co_await m_apiClient->deleteRequest(m_api.path(ApiPath::segment(id)), context);
            co_return readText(reply);
        } catch (const std::exception &error) {
            m_api.report(QStringLiteral("Error deleting %1: ").arg(m_api.singular), error);
            co_return std::nullopt;
        }
    }

    QCoro::Task<std::optional<QString>> archive(QString id, ViewContext context) override
    {
        try {
            const ApiReply reply = co_await m_apiClient->getRequest(
                m_api.path(m_api.archiveSegment + QLatin1Char('/') + ApiPath::segment(id)), context);
            co_return readText(reply);
        } catch (const std::exception &error) {
            m_api.report(QStringLiteral("Error archiving %1: ").arg(m_api.singular), error);
            co_return std::nullopt;
        }
    }

    QCoro::Task<std::optional<Model>> unarchive(QString id, ViewContext context) override
    {
        try {
            const ApiReply reply = co_await m_apiClient->getRequest(
                m_api.path(m_api.unarchiveSegment + QLatin1Char('/') + ApiPath::segment(id)), context);
            co_return readRecord(reply);
        } catch (const std::exception &error) {
            m_api.report(QStringLiteral("Error unarchiving %1: ").arg(m_api.singular), error);
            co_return std::nullopt;
        }
    }

protected:
    const std::shared_ptr<ApiClient> &apiClient() const { return m_apiClient; }
    const RecordApi &api() const { return m_api; }

    // Nothing when the request failed (already reported); throws when the reply is
    // not one record.
    static std::optional<Model> readRecord(const ApiReply &reply)
    {
        if (!reply)
            return std::nullopt;
        if (!reply->is_object())
            throw JsonError("expected a record object");
        return Model::fromJson(*reply);
    }

    static std::optional<QString> readText(const ApiReply &reply)
    {
        if (!reply)
            return std::nullopt;
        if (!reply->is_string())
            throw JsonError("expected a text reply");
        return JsonX::toQString(*reply);
    }

private:
    QCoro::Task<std::optional<Page>> fetchPage(QString tail, SearchRequest request, ViewContext context,
                                               QString failure)
    {
        try {
            const ApiReply reply = co_await m_apiClient->postRequest(m_api.path(tail), request.toJson(), context);
            if (!reply)
                co_return std::nullopt;
            co_return Page::fromJson(*reply, &Model::fromJson);
        } catch (const std::exception &error) {
            m_api.report(failure, error);
            co_return std::nullopt;
        }
    }

    std::shared_ptr<ApiClient> m_apiClient;
    RecordApi m_api;
};
