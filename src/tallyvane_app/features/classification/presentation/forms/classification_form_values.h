#pragma once

#include <QString>

// What the activity-type form hands the controller on Save.
struct ClassificationFormValues
{
    QString code;
    QString description;
};
