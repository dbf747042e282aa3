/*
 * Turns the form's values into create and update requests and sends them through the generic
 * record controller. Creation needs a chosen user, while an update can fall back on the row's
 * user. Names are not part of either request, so an update that changes them first awaits a rename
 * of the user account.
 */
#include "features/trades_person/presentation/controllers/trades_person_controller.h"

#include "core/accounts/user_accounts.h"

TradesPersonController::TradesPersonController(
    std::shared_ptr<GetTradePersonsUseCase> get, std::shared_ptr<GetArchivedTradePersonsUseCase> getArchived,
    std::shared_ptr<DeleteTradePersonUseCase> remove, std::shared_ptr<ArchiveTradePersonUseCase> archive,
    std::shared_ptr<UnarchiveTradesPersonUseCase> unarchive, std::shared_ptr<UpdateTradesPersonUseCase> update,
    std::shared_ptr<CreateTradePersonUseCase> create, std::shared_ptr<UserAccounts> users)
    : RecordController({std::move(get), std::move(getArchived), std::move(create), std::move(update),
                        std::move(remove), std::move(archive), std::move(unarchive)},
                       QStringLiteral("TradesPerson")),
      m_users(std::move(users))
{
}

QCoro::Task<std::optional<TradesPersonViewModel>> TradesPersonController::create(TradesPersonFormValues form,
                                                                                 ViewContext context)
{
    if (!form.user) {
        ToastSink::error(context, QStringLiteral("Please select a user"));
        co_return std::nullopt;
    }
    // Filled by position and all four are QString, so a swapped pair would still compile; keep the
    // order of the struct's members.
    CreateTradesPersonModel request{form.workCentreId, form.number, form.user->id.value_or(QString()),
                                    form.classificationId};
    auto task = createRecord(std::move(request), QStringLiteral("TradesPerson created successfully"), context);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<TradesPersonViewModel>>
TradesPersonController::update(TradesPersonViewModel row, TradesPersonFormValues form, ViewContext context)
{
    // Without an id there is no record to address, so this ends quietly, with no toast.
    if (row.id.isEmpty())
        co_return std::nullopt;
    // Choosing another user can make this true with nothing typed, because the form's names follow
    // the chosen user.
    const bool renamed = form.firstName != row.firstName || form.lastName != row.lastName;
    QString userId = form.user ? form.user->id.value_or(QString()) : QString();
    // With no user chosen, or one without an id, the row's present link is kept rather than sent
    // as empty.
    if (userId.isEmpty())
        userId = row.userId;

    if (renamed && !userId.isEmpty()) {
        // The names live on the user account; its answer is not looked at.
        try {
            auto rename = m_users->rename(userId, form.firstName, form.lastName, context);
            co_await std::move(rename);
        } catch (const std::exception &error) {
            // A failed rename is reported and the record update below still runs, so the number or
            // work centre can be saved while the names stay as they were.
            ToastSink::error(context, QStringLiteral("Failed to update user: ") + QString::fromUtf8(error.what()),
                             QStringLiteral("Error"));
        }
    }
    UpdateTradesPersonModel request{form.workCentreId, form.classificationId, form.number, userId};
    auto task = updateRecord(row.id, std::move(request), QStringLiteral("TradesPerson updated successfully"),
                             context);
    co_return co_await std::move(task);
}
