#pragma once

#include <QString>

// The record type of the table tests.
struct TableTestRow
{
    int id = 0;
    QString code;
    QString name;

    QString toString() const { return code + QLatin1Char(' ') + name; }
    friend bool operator==(const TableTestRow &, const TableTestRow &) = default;
};
