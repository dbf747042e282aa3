/*
 * Holds the values of one usage record for the table and derives the net quantity and the date
 * text from them on demand.
 */
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

struct ProductUsageEntity;

// One usage row, read-only.
struct ProductUsageViewModel
{
    QString usageId;
    std::optional<QString> userNumber;
    std::optional<QString> product;
    qint64 quantityIssued = 0;
    qint64 quantityReturned = 0;
    qint64 quantityUsed = 0;
    QDateTime usageDate;
    std::optional<QString> notes;

    static ProductUsageViewModel fromEntity(const ProductUsageEntity &entity);
    friend bool operator==(const ProductUsageViewModel &, const ProductUsageViewModel &) = default;

    // With 8 used and 3 returned this gives 5. Nothing clamps it, so 2 used and 3 returned give
    // -1.
    qint64 netUsed() const { return quantityUsed - quantityReturned; }
    // "5/3/2024 09:07" on the workstation's clock, whatever zone the service wrote.
    QString formattedDate() const;
};
