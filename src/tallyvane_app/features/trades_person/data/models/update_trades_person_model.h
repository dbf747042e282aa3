#pragma once

#include "core/utils/json.h"

#include <QString>

// The body of a trades-person update; its keys come in another order than creation's.
struct UpdateTradesPersonModel
{
    QString workCentreId;
    QString classificationId;
    QString number;
    QString userId;

    Json toJson() const;
};
