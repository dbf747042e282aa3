#pragma once

#include "core/json.h"
#include "storage/sql.h"

// Marks records sent: they are converted, get their send time and leave the active list.
class BulkSentUpdate
{
public:
    // Every id must exist; nothing changes otherwise. Records converted before keep their
    // first send time.
    static void apply(const Sql &sql, const char *table, const QString &label, const Json &ids);
};
