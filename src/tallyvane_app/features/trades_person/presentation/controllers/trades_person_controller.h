#pragma once

#include "core/records/record_controller.h"
#include "features/trades_person/domain/use_cases/trade_person_use_cases.h"
#include "features/trades_person/presentation/forms/trades_person_form_values.h"

struct UserAccounts;

// Trades persons for their page and the processing filter rows. An edit that changes a
// name renames the linked user account first, through the users' UpdateUsersUseCase.
class TradesPersonController : public RecordController<TradesPersonRecord>
{
public:
    TradesPersonController(std::shared_ptr<GetTradePersonsUseCase> get,
                           std::shared_ptr<GetArchivedTradePersonsUseCase> getArchived,
                           std::shared_ptr<DeleteTradePersonUseCase> remove,
                           std::shared_ptr<ArchiveTradePersonUseCase> archive,
                           std::shared_ptr<UnarchiveTradesPersonUseCase> unarchive,
                           std::shared_ptr<UpdateTradesPersonUseCase> update,
                           std::shared_ptr<CreateTradePersonUseCase> create, std::shared_ptr<UserAccounts> users);

    // Needs a chosen user; the typed names are not sent.
    QCoro::Task<std::optional<TradesPersonViewModel>> create(TradesPersonFormValues form, ViewContext context);
    QCoro::Task<std::optional<TradesPersonViewModel>> update(TradesPersonViewModel row,
                                                             TradesPersonFormValues form, ViewContext context);

private:
    std::shared_ptr<UserAccounts> m_users;
};
