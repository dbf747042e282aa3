/*
 * Carries an activity type between the wire model and the view model.
 */
#pragma once

#include <QString>

#include <optional>

struct ClassificationModel;

struct ClassificationEntity
{
    QString id;
    QString code;
    std::optional<QString> description;

    static ClassificationEntity fromModel(const ClassificationModel &model);
};
