#pragma once

#include "core/clients/api_client.h"
#include "core/utils/json.h"
#include "core/utils/logger.h"

#include <QString>

#include <stdexcept>

// A request whose reply cannot be used, told as a user may read it: a list shows this text
// under "An error occurred". What went wrong in detail goes to the console; the API client
// has already shown a refused request's own reason.
class ServiceReplyError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;

    static ServiceReplyError noAnswer()
    {
        return ServiceReplyError("The service did not send the records. Try again in a moment.");
    }
    static ServiceReplyError unreadable()
    {
        return ServiceReplyError("The service sent an answer this program cannot read.");
    }

    // The reply as a JSON object handed to parse; throws a ServiceReplyError when there is
    // none or it does not read (what names the request on the console).
    template<typename Parse>
    static auto readObject(const ApiReply &reply, const QString &what, Parse parse)
    {
        if (!reply)
            throw noAnswer();
        return read(what, [&] {
            if (!reply->is_object())
                throw JsonError("expected a JSON object");
            return parse(*reply);
        });
    }

    // What `take` answers for a reply read as it came; its failure is told as readObject tells one.
    template<typename Take>
    static auto read(const QString &what, Take take)
    {
        try {
            return take();
        } catch (const std::exception &error) {
            logger.e(QStringLiteral("Unreadable reply to %1:").arg(what), error);
            throw unreadable();
        }
    }
};
