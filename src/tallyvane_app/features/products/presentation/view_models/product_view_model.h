/*
 * A plain product row, copied freely into callbacks; its id is the key by which the lists find it.
 */
#pragma once

#include <QString>

struct ProductEntity;

struct ProductViewModel
{
    QString id;
    QString name;
    QString description;
    bool active = false;
    QString tags;
    QString slug;
    double stock = 0.0;

    static ProductViewModel fromEntity(const ProductEntity &entity);
    friend bool operator==(const ProductViewModel &, const ProductViewModel &) = default;
};
