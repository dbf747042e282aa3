#pragma once

#include "core/buffer_budget.h"
#include "core/json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// One answer of the stand-in: status, content type (empty for none) and body.
struct HttpReply
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    // Set when the answer comes later: called once with the function that completes the request,
    // which takes what makes the answer and may be called from a later turn of the event loop.
    using Completion = std::function<void(const std::function<HttpReply()> &answer)>;
    std::function<void(Completion)> deferred;
    // The room of the buffers a large answer claimed while it was made, handed over as it is written.
    std::shared_ptr<AnswerRoom> room;

    // The whole HTTP/1.1 response; with close, it tells the client the connection ends.
    QByteArray wire(bool close) const;
    static HttpReply later(std::function<void(Completion)> start);

    static HttpReply json(const Json &value, int status = 200);
    static HttpReply text(const QString &value, int status = 200);
    static HttpReply noContent();
    // The error shape the client reads: {"errors":[{"message":..,"tag":..}]}.
    static HttpReply error(int status, const QString &message, const QString &tag);
    // One entry per message, all with the same tag.
    static HttpReply errors(int status, const QStringList &messages, const QString &tag);
};
