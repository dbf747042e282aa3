#pragma once

#include "features/trades_person/data/models/create_trades_person_model.h"
#include "features/trades_person/data/models/trades_person_model.h"
#include "features/trades_person/data/models/update_trades_person_model.h"
#include "features/trades_person/domain/entities/trades_person_entity.h"
#include "features/trades_person/presentation/view_models/trades_person_view_model.h"

// The trades-person layers on the shared record road.
struct TradesPersonRecord
{
    using Model = TradesPersonModel;
    using Entity = TradesPersonEntity;
    using ViewModel = TradesPersonViewModel;
    using CreateRequest = CreateTradesPersonModel;
    using UpdateRequest = UpdateTradesPersonModel;
};
