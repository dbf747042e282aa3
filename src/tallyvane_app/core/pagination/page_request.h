#pragma once

#include "core/clients/api_client.h"
#include "core/clients/service_reply_error.h"
#include "core/pagination/paginated_result.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

// Posts for one page of a list and reads its records with the record's fromJson. Fails
// as ServiceReplyError::readObject does, path naming the request on the console.
template<class T>
QCoro::Task<PaginatedResult<T>> postPageRequest(std::shared_ptr<ApiClient> api, QString path, Json body,
                                                ViewContext context)
{
    const ApiReply reply = co_await api->postRequest(path, std::move(body), context);
    co_return ServiceReplyError::readObject(
        reply, path, [](const Json &page) { return PaginatedResult<T>::fromJson(page, &T::fromJson); });
}
