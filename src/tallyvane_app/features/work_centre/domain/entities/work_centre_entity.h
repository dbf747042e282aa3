/*
 * Holds a work centre apart from its wire form; the model is only forward-declared, which keeps
 * JSON out of this header.
 */
#pragma once

#include <QString>

#include <optional>

struct WorkCentreModel;

struct WorkCentreEntity
{
    QString workCentreId;
    QString name;
    QString code;
    std::optional<QString> description;
    bool isDefault = false;

    static WorkCentreEntity fromModel(const WorkCentreModel &model);
};
