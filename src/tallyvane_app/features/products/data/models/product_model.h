#pragma once

#include "core/utils/json.h"

#include <QString>

struct ProductEntity;

// One product on the wire; absent or null values take their defaults.
struct ProductModel
{
    QString productId;
    QString name;
    QString description;
    QString image;
    bool active = false;
    QString tags;
    QString slug;
    qint64 companyId = 0;
    double stock = 0.0;

    // Throws JsonError on a value of another kind (a text company id included).
    static ProductModel fromJson(const Json &json);
    ProductEntity toEntity() const;
};
