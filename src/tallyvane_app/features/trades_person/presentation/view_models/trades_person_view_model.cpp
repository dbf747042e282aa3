/*
 * Copies a trades-person entity into the value type used for rows, field by field and without
 * formatting.
 */
#include "features/trades_person/presentation/view_models/trades_person_view_model.h"

#include "features/trades_person/domain/entities/trades_person_entity.h"

TradesPersonViewModel TradesPersonViewModel::fromEntity(const TradesPersonEntity &e)
{
    // Values are matched by position, so this order must follow the declaration order; swapping
    // two QStrings would still compile.
    return {e.tradesPersonId,
            e.firstName,
            e.lastName,
            e.number,
            e.userId,
            e.classificationId,
            e.workCentreId,
            e.workCentreDescription,
            e.classificationDescription};
}
