#pragma once

#include "core/clients/api_client.h"
#include "core/clients/service_reply_error.h"
#include "core/pagination/page_reader.h"
#include "core/pagination/paginated_result.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

// Posts for one page of a list and reads its records straight from the reply's text
// (PageReader with the record's field reader, T::Reader): a tree of every page would
// be built only to be copied out and freed. A reply that is not read as text (no
// body, a text body) goes the tree road. Fails as ServiceReplyError::readObject does,
// path naming the request on the console.
template<class T, class Reader = typename T::Reader>
QCoro::Task<PaginatedResult<T>> postPageRequest(std::shared_ptr<ApiClient> api, QString path, Json body,
                                                ViewContext context)
{
    PageReader<T, Reader> reader;
    bool read = false;
    // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
    ApiClient::BodyReader readBody = [&reader, &read](const QByteArray &bytes) {
        read = true;
        return reader.parse(bytes);
    };
    const ApiReply reply = co_await api->postRequestReading(path, std::move(body), context, std::move(readBody));
    // No reply, like one that does not read, is an error for the caller.
    if (reply && read)
        co_return ServiceReplyError::read(path, [&reader] { return reader.take(); });
    co_return ServiceReplyError::readObject(
        reply, path, [](const Json &page) { return PaginatedResult<T>::fromJson(page, &T::fromJson); });
}
