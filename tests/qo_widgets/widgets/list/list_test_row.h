#pragma once

#include <QString>

// The record type of the list tests.
struct ListTestRow
{
    int id = 0;
    QString name;

    QString toString() const { return name; }
    friend bool operator==(const ListTestRow &, const ListTestRow &) = default;
};
