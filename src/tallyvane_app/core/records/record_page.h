#pragma once

#include "core/pagination/paginated_result.h"
#include "core/pagination/search_request.h"
#include "qo_widgets/base/t_load_options.h"
#include "qo_widgets/base/t_load_result.h"
#include "qo_widgets/base/view_context.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace RecordPage {

// The list's page request as the service's search request; the other search keys
// stay unset and go out as null.
inline SearchRequest searchRequest(const TLoadOptions &options)
{
    SearchRequest request;
    request.pageNumber = options.page;
    request.pageSize = options.itemsPerPage;
    request.search = options.search;
    return request;
}

// The page's rows with the service's total; an empty page with a total of 0 when the
// service gave none. hasNextPage stays unset: the list judges by count and total.
template<class ViewModel, class Entity>
TLoadResult<ViewModel> loadResult(const std::optional<PaginatedResult<Entity>> &page)
{
    TLoadResult<ViewModel> result;
    if (!page)
        return result;
    result.items.reserve(page->items.size());
    for (const Entity &entity : page->items)
        result.items.append(ViewModel::fromEntity(entity));
    result.totalItems = page->totalCount;
    return result;
}

// One page of a record feature's records as its view models, read through the feature's
// page use case.
template<class ViewModel, class UseCase>
QCoro::Task<TLoadResult<ViewModel>> load(std::shared_ptr<UseCase> useCase, TLoadOptions options,
                                         ViewContext context)
{
    auto task = useCase->call(searchRequest(options), std::move(context));
    co_return loadResult<ViewModel>(co_await std::move(task));
}

} // namespace RecordPage

// A select's page loader over another feature's records: what a lookup holds instead of
// that feature's controller.
template<class ViewModel>
using RecordLookup = std::function<QCoro::Task<TLoadResult<ViewModel>>(TLoadOptions, ViewContext)>;

template<class ViewModel, class UseCase>
RecordLookup<ViewModel> recordLookup(std::shared_ptr<UseCase> useCase)
{
    return [useCase](TLoadOptions options, ViewContext context) {
        return RecordPage::load<ViewModel>(useCase, options, std::move(context));
    };
}
