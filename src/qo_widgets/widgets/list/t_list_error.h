#pragma once

#include <QString>

// The error of the last failed load, shown by the list in place of its rows.
struct TListError
{
    QString message = QStringLiteral("An error occurred");
    QString details;

    QString toString() const { return QStringLiteral("TListError: ") + details; }
    friend bool operator==(const TListError &, const TListError &) = default;
};
