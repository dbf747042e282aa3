#pragma once

#include "core/router.h"

#include <QString>

#include <initializer_list>

// Routes under one base path that all need the same claim; POST and PUT read a JSON body.
class RouteGroup
{
public:
    struct Entry
    {
        QString method;
        QString path; // after the base, starting with "/"
        RouteHandler handler;
    };

    static void add(Router &router, const QString &base, const QString &claim,
                    std::initializer_list<Entry> entries);
};
