#pragma once

#include <QString>

// What the product form hands the controller on Save; the stock forms fill only stock.
struct ProductFormValues
{
    QString name;
    QString description;
    QString tags;
    QString slug;
    double stock = 0.0;
};
