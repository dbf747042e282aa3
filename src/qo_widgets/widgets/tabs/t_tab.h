#pragma once

#include <QString>

// One tab: the value it stands for (the index of the content it shows) and its label.
struct TTab
{
    int value = 0;
    QString label;

    friend bool operator==(const TTab &, const TTab &) = default;
};
