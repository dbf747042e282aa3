#include "features/work_order_times/presentation/controllers/work_order_time_controller.h"

#include "core/utils/toast_sink.h"
#include "features/work_order_times/domain/use_cases/archive_work_order_time_use_case.h"
#include "features/work_order_times/domain/use_cases/delete_work_order_time_use_case.h"
#include "features/work_order_times/domain/use_cases/get_archived_work_order_times_use_case.h"
#include "features/work_order_times/domain/use_cases/get_work_order_times_use_case.h"
#include "features/work_order_times/domain/use_cases/unarchive_work_order_time_use_case.h"
#include "features/work_order_times/domain/use_cases/update_work_order_time_use_case.h"

namespace {
SearchRequest searchRequest(const TLoadOptions &options)
{
    SearchRequest request;
    request.pageNumber = options.page;
    request.pageSize = options.itemsPerPage;
    request.search = options.search;
    return request;
}

TLoadResult<WorkOrderTimeViewModel> toResult(const std::optional<PaginatedResult<WorkOrderTimeEntity>> &page)
{
    TLoadResult<WorkOrderTimeViewModel> result;
    if (!page)
        return result;
    result.items.reserve(page->items.size());
    for (const WorkOrderTimeEntity &entity : page->items)
        result.items.append(WorkOrderTimeViewModel::fromEntity(entity));
    result.totalItems = page->totalCount;
    return result;
}
} // namespace

WorkOrderTimeController::WorkOrderTimeController(std::shared_ptr<GetWorkOrderTimesUseCase> getWorkOrderTimes,
                                                 std::shared_ptr<GetArchivedWorkOrderTimesUseCase> getArchived,
                                                 std::shared_ptr<UpdateWorkOrderTimeUseCase> /*update*/,
                                                 std::shared_ptr<DeleteWorkOrderTimeUseCase> deleteWorkOrderTime,
                                                 std::shared_ptr<ArchiveWorkOrderTimeUseCase> archive,
                                                 std::shared_ptr<UnarchiveWorkOrderTimeUseCase> unarchive)
    : m_getWorkOrderTimes(std::move(getWorkOrderTimes)),
      m_getArchived(std::move(getArchived)),
      m_delete(std::move(deleteWorkOrderTime)),
      m_archive(std::move(archive)),
      m_unarchive(std::move(unarchive))
{
}

QCoro::Task<TLoadResult<WorkOrderTimeViewModel>> WorkOrderTimeController::loadMore(TLoadOptions options,
                                                                                   ViewContext context)
{
    co_return toResult(co_await m_getWorkOrderTimes->call(searchRequest(options), context));
}

QCoro::Task<TLoadResult<WorkOrderTimeViewModel>> WorkOrderTimeController::loadMoreArchived(TLoadOptions options,
                                                                                           ViewContext context)
{
    co_return toResult(co_await m_getArchived->call(searchRequest(options), context));
}

QCoro::Task<bool> WorkOrderTimeController::archive(QString id, ViewContext context)
{
    if (id.isEmpty())
        co_return false;
    const bool done = co_await m_archive->call(id, context);
    if (done)
        ToastSink::success(context, QStringLiteral("Archived"));
    co_return done;
}

QCoro::Task<bool> WorkOrderTimeController::unarchive(QString id, ViewContext context)
{
    if (id.isEmpty())
        co_return false;
    const bool done = co_await m_unarchive->call(id, context);
    if (done)
        ToastSink::success(context, QStringLiteral("Unarchived"));
    co_return done;
}

QCoro::Task<bool> WorkOrderTimeController::remove(QString id, ViewContext context)
{
    if (id.isEmpty())
        co_return false;
    const bool done = co_await m_delete->call(id, context);
    if (done)
        ToastSink::success(context, QStringLiteral("Deleted"));
    co_return done;
}
