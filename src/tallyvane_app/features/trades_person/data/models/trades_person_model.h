#pragma once

#include "core/utils/json.h"
#include "features/trades_person/domain/entities/trades_person_fields.h"

// One trades person on the wire. Every value but the two descriptions reads as its
// text form, the empty text when missing or null.
struct TradesPersonModel : TradesPersonFields
{
    // Throws JsonError when a description is neither text nor null.
    static TradesPersonModel fromJson(const Json &json);
    Json toJson() const;
};
