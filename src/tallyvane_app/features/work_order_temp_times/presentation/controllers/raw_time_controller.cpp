/*
 * Serves the raw-times list: loadMore turns load options into a search request and the entities
 * that come back into row view models, and deleteRawTime removes one row's scan and reports the
 * outcome by toast. Loading lets errors pass to its caller, while deleting catches standard
 * exceptions and answers false. Deletion copies the context into the use case, since it needs its
 * own again after the wait.
 */
#include "features/work_order_temp_times/presentation/controllers/raw_time_controller.h"

#include "core/pagination/search_request.h"
#include "core/utils/toast_sink.h"
#include "features/work_order_temp_times/domain/use_cases/delete_raw_time_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_raw_times_use_case.h"
#include "features/work_order_temp_times/work_order_temp_times_logging.h"

RawTimeController::RawTimeController(std::shared_ptr<GetRawTimesUseCase> getRawTimesUseCase,
                                     std::shared_ptr<DeleteRawTimeUseCase> deleteRawTimeUseCase)
    : m_getRawTimesUseCase(std::move(getRawTimesUseCase)), m_deleteRawTimeUseCase(std::move(deleteRawTimeUseCase))
{
}

QCoro::Task<TLoadResult<RawTimeViewModel>> RawTimeController::loadMore(TLoadOptions options, ViewContext context)
{
    SearchRequest request;
    request.pageNumber = options.page;
    request.pageSize = options.itemsPerPage;
    request.search = options.search;
    const auto page = co_await m_getRawTimesUseCase->call(request, context);
    TLoadResult<RawTimeViewModel> result;
    result.items.reserve(page.items.size());
    for (const RawTimeEntity &entity : page.items)
        result.items.append(RawTimeViewModel::fromEntity(entity));
    // Taken from the reply's totalCount, not from the number of rows on this page.
    result.totalItems = page.totalCount;
    co_return result;
}

QCoro::Task<bool> RawTimeController::deleteRawTime(RawTimeViewModel row, ViewContext context)
{
    // Without an id there is no scan to name, so this stops before any request is made.
    if (row.tempTimeId.isEmpty()) {
        ToastSink::error(context, QStringLiteral("Cannot delete: missing record id."),
                         QStringLiteral("Delete failed"));
        co_return false;
    }
    // Carries the outcome out of the try block, so the mounted check and the toasts are shared by
    // both results.
    bool deleted = false;
    try {
        // Throws when the service did not delete it, so a refusal is never shown
        // as "deleted".
        co_await m_deleteRawTimeUseCase->call(row.tempTimeId, context);
        deleted = true;
    } catch (const std::exception &error) {
        // The cause goes to the log alone; the toast below stays general.
        qCWarning(lcWorkOrderTempTimes).noquote()
            << QStringLiteral("Failed to delete raw time: ") + QString::fromUtf8(error.what());
    }
    // The screen may have closed during the wait. No toast is shown then, and false comes back
    // even when the delete succeeded, so false alone does not prove that the scan still exists.
    if (!context.isMounted())
        co_return false;
    if (!deleted) {
        ToastSink::error(context, QStringLiteral("Failed to delete raw time."), QStringLiteral("Delete failed"));
        co_return false;
    }
    ToastSink::success(context, QStringLiteral("Raw time deleted."), QStringLiteral("Deleted"));
    co_return true;
}
