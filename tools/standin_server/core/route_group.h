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
        Entry(QString method, QString path, RouteHandler handler, bool readsOnly = false)
            : method(std::move(method)), path(std::move(path)), handler(std::move(handler)), readsOnly(readsOnly)
        {
        }

        QString method;
        QString path; // after the base, starting with "/"
        RouteHandler handler;
        bool readsOnly; // as RouteOptions::readsOnly
    };

    static void add(Router &router, const QString &base, const QString &claim,
                    std::initializer_list<Entry> entries);
};
