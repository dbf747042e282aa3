#pragma once

#include "core/json.h"
#include "core/principal.h"

#include <QHash>
#include <QString>

#include <limits>
#include <optional>

// What a route handler sees of a request: path captures, the parsed body and the caller.
struct ApiRequest
{
    QString method;
    QString path;
    QHash<QString, QString> params;
    QString clientAddress;
    Json body;
    std::optional<Principal> principal;
    // The bytes an answer may still add to the buffers of all connections now.
    qint64 answerRoom = std::numeric_limits<qint64>::max();

    QString param(const QString &name) const { return params.value(name); }
    const Principal &caller() const { return *principal; }
};
