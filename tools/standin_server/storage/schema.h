#pragma once

#include "storage/sql.h"

// The tables of the stand-in. Foreign keys refuse deleting a record still in use.
class Schema
{
public:
    static constexpr int version = 1;
    static void create(const Sql &sql);
};
