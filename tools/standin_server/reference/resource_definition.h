#pragma once

#include "core/api_request.h"
#include "core/json.h"
#include "core/paged_query.h"

#include <QString>

#include <functional>

// What one archivable reference record type needs for its seven standard endpoints.
struct ResourceDefinition
{
    enum class Action { Read, Create, Update, Archive, Delete };

    QString base; // "/api/Classifications"
    QString label; // "Classification", for messages
    QString table; // "classifications"
    QString alias; // the table's alias in `from`
    QString select;
    QString from;
    PagedQuery::Columns searchColumns;
    PagedQuery::Columns sortColumns;
    QString defaultOrder;
    PagedQuery::RowMapper toJson;

    // Insert a record from the body and answer its id.
    std::function<QString(const ApiRequest &)> create;
    // Apply the body to the record with this id.
    std::function<void(const ApiRequest &, const QString &)> update;
    // Narrow a list to what the caller may see; may be empty.
    std::function<void(PagedQuery &, const Principal &)> scope;
    // Refuse an action on a record (empty id for create and lists) with an ApiError.
    std::function<void(const Principal &, Action, const QString &)> authorise;
};
