#pragma once

#include "core/utils/json.h"

#include <QString>

// A quantity booked into or out of one product.
struct StockChangeRequestModel
{
    QString id;
    double quantity = 0.0;

    Json toJson() const;
};
