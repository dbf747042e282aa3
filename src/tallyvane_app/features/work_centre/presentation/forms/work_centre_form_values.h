#pragma once

#include <QString>

// What the work-centre form hands the controller on Save.
struct WorkCentreFormValues
{
    QString name;
    QString code;
    QString description;
};
