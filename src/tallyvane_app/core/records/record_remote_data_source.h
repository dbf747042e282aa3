#pragma once

#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "core/records/record_types.h"
#include "qo_widgets/base/view_context.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The service calls of a record feature, in three steps: a lookup pages the records;
// a list also pages the archived ones and archives, restores and deletes rows; the
// full road also creates and updates. Every failure is caught and written to the
// console; the caller gets nothing.
template<RecordLayers R>
class RecordLookupRemoteDataSource
{
public:
    using Model = typename R::Model;
    using Page = PaginatedResult<Model>;

    virtual ~RecordLookupRemoteDataSource() = default;

    virtual QCoro::Task<std::optional<Page>> getRecords(SearchRequest request, ViewContext context) = 0;
};

template<RecordLayers R>
class RecordListRemoteDataSource : public RecordLookupRemoteDataSource<R>
{
public:
    using Model = typename R::Model;
    using Page = PaginatedResult<Model>;

    virtual QCoro::Task<std::optional<Page>> getArchivedRecords(SearchRequest request, ViewContext context) = 0;
    // The service's text reply; nothing when it gave another kind of reply.
    virtual QCoro::Task<std::optional<QString>> deleteRecord(QString id, ViewContext context) = 0;
    virtual QCoro::Task<std::optional<QString>> archive(QString id, ViewContext context) = 0;
    // The restored record.
    virtual QCoro::Task<std::optional<Model>> unarchive(QString id, ViewContext context) = 0;
};

template<RecordTypes R>
class RecordRemoteDataSource : public RecordListRemoteDataSource<R>
{
public:
    using Model = typename R::Model;

    virtual QCoro::Task<std::optional<Model>> createRecord(typename R::CreateRequest request,
                                                           ViewContext context) = 0;
    virtual QCoro::Task<std::optional<Model>> updateRecord(QString id, typename R::UpdateRequest request,
                                                           ViewContext context) = 0;
};
