/*
 * Sends a record feature's requests to the service and turns the JSON replies into models, pages
 * or texts. Paging goes through fetchPage, while the single-record calls await the client
 * themselves and hand the reply to readRecord or readText. Those two may throw, so they are called
 * inside the coroutine's try block, whose handler reports the error and answers with nothing. The
 * steps share one client and one RecordApi. The coroutines use both after resuming, so the object
 * must outlive its running tasks.
 */
#pragma once

#include "core/clients/api_client.h"
#include "core/clients/api_path.h"
#include "core/records/record_api.h"
#include "core/records/record_remote_data_source.h"

#include <memory>

// The standard calls over the service's record endpoints, one class per step of the
// data source. Interface is the feature's abstract data source when it adds calls of
// its own.
template<RecordLayers R, class Interface = RecordLookupRemoteDataSource<R>>
class RecordLookupRemoteDataSourceImpl : public Interface
{
public:
    using Model = typename R::Model;
    using Page = PaginatedResult<Model>;

    // The list and full classes take the same two arguments, through the inherited Base::Base.
    RecordLookupRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient, RecordApi api)
        : m_apiClient(std::move(apiClient)), m_api(std::move(api))
    {
    }

    QCoro::Task<std::optional<Page>> getRecords(SearchRequest request, ViewContext context) override
    {
        // Not a coroutine itself: it hands back fetchPage's task. With a plural of "records" the
        // failure text starts "Error fetching records: ".
        return fetchPage(QStringLiteral("pagination"), std::move(request), std::move(context),
                         QStringLiteral("Error fetching %1: ").arg(m_api.plural));
    }

protected:
    // Derived classes must write this-> to reach these two, since names in a base that depends on
    // template arguments are not found otherwise.
    const std::shared_ptr<ApiClient> &apiClient() const { return m_apiClient; }
    const RecordApi &api() const { return m_api; }

    // Nothing when the request failed (already reported); a reply that is not one
    // record throws, or gives nothing where the feature keeps such replies quiet.
    std::optional<Model> readRecord(const ApiReply &reply) const
    {
        if (!reply)
            return std::nullopt;
        // An array ends here, for example: by default it throws and the caller's handler reports
        // it, with quietOtherReplies it gives nothing and no report.
        if (!reply->is_object()) {
            if (m_api.quietOtherReplies)
                return std::nullopt;
            throw JsonError("expected a record object");
        }
        return Model::fromJson(*reply);
    }

    // The text counterpart of readRecord: no reply gives nothing, and a reply such as an object
    // throws unless quietOtherReplies is set.
    std::optional<QString> readText(const ApiReply &reply) const
    {
        if (!reply)
            return std::nullopt;
        if (!reply->is_string()) {
            if (m_api.quietOtherReplies)
                return std::nullopt;
            throw JsonError("expected a text reply");
        }
        return JsonX::toQString(*reply);
    }

    // The parameters are taken by value so that the coroutine owns them across the wait, when the
    // caller's temporaries are gone. Callers differ only in the path's tail and the failure text.
    QCoro::Task<std::optional<Page>> fetchPage(QString tail, SearchRequest request, ViewContext context,
                                               QString failure)
    {
        try {
            const ApiReply reply = co_await m_apiClient->postRequest(m_api.path(tail), request.toJson(), context);
            if (!reply)
                co_return std::nullopt;
            // Model::fromJson is handed over to read the rows. A throw while reading is reported
            // below and gives up the whole page, not a single row.
            co_return Page::fromJson(*reply, &Model::fromJson);
        } catch (const std::exception &error) {
            m_api.report(failure, error);
            co_return std::nullopt;
        }
    }

private:
    std::shared_ptr<ApiClient> m_apiClient;
    RecordApi m_api;
};

// Interface is passed down to the lookup class, so one chain of bases implements all the calls. It
// must declare the calls overridden here, or override does not compile.
template<RecordLayers R, class Interface = RecordListRemoteDataSource<R>>
class RecordListRemoteDataSourceImpl : public RecordLookupRemoteDataSourceImpl<R, Interface>
{
    using Base = RecordLookupRemoteDataSourceImpl<R, Interface>;

public:
    using Model = typename R::Model;
    using Page = PaginatedResult<Model>;
    using Base::Base;

    QCoro::Task<std::optional<Page>> getArchivedRecords(SearchRequest request, ViewContext context) override
    {
        return this->fetchPage(QStringLiteral("archived-pagination"), std::move(request), std::move(context),
                               QStringLiteral("Error fetching archived %1: ").arg(this->api().plural));
    }

    QCoro::Task<std::optional<QString>> deleteRecord(QString id, ViewContext context) override
    {
        try {
            // The tail is the id alone, the same path as an update; the HTTP verb tells the two
            // apart.
            const ApiReply reply = co_await this->apiClient()->deleteRequest(
                this->api().path(ApiPath::segment(id)), context);
            co_return this->readText(reply);
        } catch (const std::exception &error) {
            this->api().report(QStringLiteral("Error deleting %1: ").arg(this->api().singular), error);
            co_return std::nullopt;
        }
    }

    QCoro::Task<std::optional<QString>> archive(QString id, ViewContext context) override
    {
        try {
            const RecordApi &api = this->api();
            // The feature's segment comes before the id: a segment "x" and an id segment "7" give
            // the tail "x/7". Archiving goes out as a GET.
            const ApiReply reply = co_await this->apiClient()->getRequest(
                api.path(api.archiveSegment + QLatin1Char('/') + ApiPath::segment(id)), context);
            co_return this->readText(reply);
        } catch (const std::exception &error) {
            this->api().report(QStringLiteral("Error archiving %1: ").arg(this->api().singular), error);
            co_return std::nullopt;
        }
    }

    QCoro::Task<std::optional<Model>> unarchive(QString id, ViewContext context) override
    {
        try {
            const RecordApi &api = this->api();
            // Also a GET, but the reply is read as a record and not as a text.
            const ApiReply reply = co_await this->apiClient()->getRequest(
                api.path(api.unarchiveSegment + QLatin1Char('/') + ApiPath::segment(id)), context);
            co_return this->readRecord(reply);
        } catch (const std::exception &error) {
            this->api().report(QStringLiteral("Error unarchiving %1: ").arg(this->api().singular), error);
            co_return std::nullopt;
        }
    }
};

template<RecordTypes R, class Interface = RecordRemoteDataSource<R>>
class RecordRemoteDataSourceImpl : public RecordListRemoteDataSourceImpl<R, Interface>
{
    using Base = RecordListRemoteDataSourceImpl<R, Interface>;

public:
    using Model = typename R::Model;
    using Base::Base;

    QCoro::Task<std::optional<Model>> createRecord(typename R::CreateRequest request, ViewContext context) override
    {
        try {
            // A creation is sent at most once, even over a dropped connection.
            const ApiReply reply = co_await this->apiClient()->postRequestOnce(this->api().base, request.toJson(),
                                                                               context);
            // The post went to the base path without a tail, as a new record has no id to name;
            // the reply is read as the created record.
            co_return this->readRecord(reply);
        } catch (const std::exception &error) {
            this->api().report(QStringLiteral("Error creating %1: ").arg(this->api().singular), error);
            co_return std::nullopt;
        }
    }

    QCoro::Task<std::optional<Model>> updateRecord(QString id, typename R::UpdateRequest request,
                                                   ViewContext context) override
    {
        try {
            const ApiReply reply = co_await this->apiClient()->putRequest(this->api().path(ApiPath::segment(id)),
                                                                          request.toJson(), context);
            co_return this->readRecord(reply);
        } catch (const std::exception &error) {
            this->api().report(QStringLiteral("Error updating %1: ").arg(this->api().singular), error);
            co_return std::nullopt;
        }
    }
};
