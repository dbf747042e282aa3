#pragma once

#include <QString>

// What the company form hands the controller on Save.
struct CompanyFormValues
{
    QString name;
    QString code;
    QString description;
};
