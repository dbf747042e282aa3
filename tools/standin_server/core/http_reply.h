#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// One answer of the stand-in: status, content type (empty for none) and body.
struct HttpReply
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;

    static HttpReply json(const Json &value, int status = 200);
    static HttpReply text(const QString &value, int status = 200);
    static HttpReply noContent();
    // The error shape the client reads: {"errors":[{"message":..,"tag":..}]}.
    static HttpReply error(int status, const QString &message, const QString &tag);
    // One entry per message, all with the same tag.
    static HttpReply errors(int status, const QStringList &messages, const QString &tag);
};
