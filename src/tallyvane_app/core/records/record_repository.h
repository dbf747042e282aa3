/*
 * Declares what the use cases may ask of a record feature, so that they depend on no wire model.
 * Each step adds operations to the one before by inheritance, and a caller can hold just the step
 * it needs. The operations return tasks, whose optional is empty when there is no result to give.
 */
#pragma once

#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "core/records/record_types.h"
#include "qo_widgets/base/view_context.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The record feature's operations in domain form: entities instead of wire models,
// in the data source's three steps (lookup, list, full).
template<RecordLayers R>
class RecordLookupRepository
{
public:
    using Entity = typename R::Entity;
    using Page = PaginatedResult<Entity>;

    // Virtual, so that an implementation can be destroyed through this interface.
    virtual ~RecordLookupRepository() = default;

    virtual QCoro::Task<std::optional<Page>> getRecords(SearchRequest request, ViewContext context) = 0;
};

template<RecordLayers R>
class RecordListRepository : public RecordLookupRepository<R>
{
public:
    using Entity = typename R::Entity;
    using Page = PaginatedResult<Entity>;

    virtual QCoro::Task<std::optional<Page>> getArchivedRecords(SearchRequest request, ViewContext context) = 0;
    virtual QCoro::Task<std::optional<QString>> deleteRecord(QString id, ViewContext context) = 0;
    virtual QCoro::Task<std::optional<QString>> archive(QString id, ViewContext context) = 0;
    // Gives an entity, unlike archive, whose result is a text.
    virtual QCoro::Task<std::optional<Entity>> unarchive(QString id, ViewContext context) = 0;
};

template<RecordTypes R>
class RecordRepository : public RecordListRepository<R>
{
public:
    using Entity = typename R::Entity;

    // The request types come from R and have no entity form; they go through this layer as they
    // are.
    virtual QCoro::Task<std::optional<Entity>> createRecord(typename R::CreateRequest request,
                                                            ViewContext context) = 0;
    virtual QCoro::Task<std::optional<Entity>> updateRecord(QString id, typename R::UpdateRequest request,
                                                            ViewContext context) = 0;
};
