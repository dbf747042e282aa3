#pragma once

#include "core/json.h"
#include "core/principal.h"

#include <QHash>
#include <QString>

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

    QString param(const QString &name) const { return params.value(name); }
    const Principal &caller() const { return *principal; }
};
