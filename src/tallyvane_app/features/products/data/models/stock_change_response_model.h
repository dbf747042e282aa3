#pragma once

#include "core/utils/json.h"

#include <QString>

// The service's answer to a stock change. A decimal stock reads too: the service has
// applied the change either way.
struct StockChangeResponseModel
{
    QString id;
    double stock = 0.0;

    // Throws JsonError when the reply is not an object, the id not text or the stock
    // not a number.
    static StockChangeResponseModel fromJson(const Json &json);
};
