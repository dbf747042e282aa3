#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// A loader's reply: the items of the requested page and the number of matches.
template<typename T>
struct TLoadResult
{
    QList<T> items;
    int totalItems = 0;
    QVariant nextCursor;
    std::optional<bool> hasNextPage;

    QString toString() const
    {
        return QStringLiteral("TLoadResult(items: %1, totalItems: %2, hasNextPage: %3)")
            .arg(items.size())
            .arg(totalItems)
            .arg(hasNextPage ? (*hasNextPage ? QStringLiteral("true") : QStringLiteral("false"))
                             : QStringLiteral("null"));
    }
};
