#pragma once

#include <QString>

// What the reader form hands the controller on Save.
struct ReaderFormValues
{
    QString name;
    QString number;
    QString macAddress;
};
