#pragma once

#include "core/utils/json.h"

#include <QString>

// The body of a trades-person creation. The names belong to the linked user.
struct CreateTradesPersonModel
{
    QString workCentreId;
    QString number;
    QString userId;
    QString classificationId;

    Json toJson() const;
};
