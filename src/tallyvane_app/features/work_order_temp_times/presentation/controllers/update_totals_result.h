#pragma once

// What Update Totals did: the prepared Active rows and how many had their totals saved.
struct UpdateTotalsResult
{
    int recordCount = 0;
    int savedCount = 0;

    friend bool operator==(const UpdateTotalsResult &, const UpdateTotalsResult &) = default;
};
