#pragma once

#include "core/utils/json.h"

#include <QString>

// The body of a product creation; the stock always goes out with a fraction (5.0).
struct ProductRequestModel
{
    QString name;
    QString description;
    QString tags;
    QString slug;
    double stock = 0.0;

    Json toJson() const;
};
