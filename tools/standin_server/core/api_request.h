#pragma once

#include "core/buffer_budget.h"
#include "core/json.h"
#include "core/principal.h"

#include <QHash>
#include <QString>

#include <memory>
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
    // The room of the buffers of all connections a large answer claims while it is made; none
    // for no bound.
    std::shared_ptr<AnswerRoom> answerRoom;

    QString param(const QString &name) const { return params.value(name); }
    const Principal &caller() const { return *principal; }
};
