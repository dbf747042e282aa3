#pragma once

#include <QString>

#include <optional>

struct WorkOrderEntity;

// A work order offered by a select.
struct WorkOrderViewModel
{
    QString id; // "" when the service sent none
    QString number;
    std::optional<QString> description;

    static WorkOrderViewModel fromEntity(const WorkOrderEntity &entity);

    // The processing filter rows: number and description joined by " - ", leaving
    // out whichever is absent or empty.
    QString filterLabel() const;
    // The product-usage page: the number, a blank, then "- " and the description
    // when there is one.
    QString productUsageLabel() const;
};
