#pragma once

#include <QString>

#include <functional>

// One text column of a processing table, free of widgets so the cell texts test
// headless; the screens turn each into a table header.
template<class Row>
struct ProcessingColumn
{
    QString title;
    std::function<QString(const Row &)> text;
    int minWidth = 0;
};
