/*
 * Plain product data whose member order ProductModel::toEntity relies on when filling it by
 * position.
 */
#pragma once

#include <QString>

struct ProductEntity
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
};
