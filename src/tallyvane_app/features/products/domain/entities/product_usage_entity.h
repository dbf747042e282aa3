/*
 * Holds a usage record for the domain layer; its member order must match the list in fromModel.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

/* A forward declaration suffices for the reference parameter below. */
struct ProductUsageModel;

struct ProductUsageEntity
{
    QString usageId;
    QString workOrderId;
    std::optional<QString> userNumber;
    std::optional<QString> userId;
    QString productId;
    std::optional<QString> product;
    qint64 quantityIssued = 0;
    qint64 quantityReturned = 0;
    qint64 quantityUsed = 0;
    QDateTime usageDate;
    std::optional<QString> notes;

    static ProductUsageEntity fromModel(const ProductUsageModel &model);
};
