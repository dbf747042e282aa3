#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// Where the router stands: the location asked for, the route it matched and what the
// navigation carried along.
struct TRouterState
{
    QString uri; // the full location text, query included
    QString matchedLocation; // the path without query or fragment
    QString name; // the matched route's name; empty without a match
    QVariant extra; // data handed to go or push, passed along unchanged
    QHash<QString, QString> pathParameters;
    QString error; // set when nothing matched or the redirects went round
    bool inShell = false; // the route sits inside the shell route

    bool hasError() const { return !error.isEmpty(); }
};
