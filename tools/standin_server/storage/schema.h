#pragma once

#include "storage/sql.h"

// The tables of the stand-in. Foreign keys refuse deleting a record still in use.
class Schema
{
public:
    static constexpr int version = 3;
    static void create(const Sql &sql);
    // Brings a file made by an older stand-in to this version.
    static void upgrade(const Sql &sql, int from);
    // The SQL expression of a fresh security stamp.
    static QString newStampSql();
};
