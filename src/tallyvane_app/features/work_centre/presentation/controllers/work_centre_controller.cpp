/*
 * Turns form values and rows into requests and supplies the messages for their outcome. Creating
 * and updating run through the shared record controller, while the default switch runs here. The
 * ids of rows whose switch request is running are kept in a set, which the screen also reads to
 * lock its switches.
 */
#include "features/work_centre/presentation/controllers/work_centre_controller.h"

#include "core/records/record_form_text.h"

WorkCentreController::WorkCentreController(
    std::shared_ptr<GetWorkCentresUseCase> get, std::shared_ptr<GetArchivedWorkCentresUseCase> getArchived,
    std::shared_ptr<DeleteWorkCentreUseCase> remove, std::shared_ptr<ArchiveWorkCentreUseCase> archive,
    std::shared_ptr<SetDefaultWorkCentreUseCase> setDefault, std::shared_ptr<UnarchiveWorkCentreUseCase> unarchive,
    std::shared_ptr<UpdateWorkCentreUseCase> update, std::shared_ptr<CreateWorkCentreUseCase> create)
    : RecordController({std::move(get), std::move(getArchived), std::move(create), std::move(update),
                        std::move(remove), std::move(archive), std::move(unarchive)},
                       QStringLiteral("Work Centre")),
      m_setDefault(std::move(setDefault))
{
}

QCoro::Task<std::optional<WorkCentreViewModel>> WorkCentreController::create(WorkCentreFormValues form,
                                                                             ViewContext context)
{
    // Filled by position: description comes second here but third in the update request, so the
    // two initializers are not interchangeable.
    CreateWorkCentreModel request{form.name, RecordFormText::noneWhenEmpty(form.description), form.code};
    return createRecord(std::move(request), QStringLiteral("Work Centre %1 created successfully").arg(form.name),
                        std::move(context));
}

QCoro::Task<std::optional<WorkCentreViewModel>>
WorkCentreController::update(WorkCentreViewModel row, WorkCentreFormValues form, ViewContext context)
{
    UpdateWorkCentreModel request{form.name, form.code, RecordFormText::noneWhenEmpty(form.description)};
    // The row gives the id and the name shown in the message, which is the name before the edit;
    // the form gives the new values.
    return updateRecord(row.id, std::move(request),
                        QStringLiteral("Work Centre %1 Updated successfully").arg(row.name), std::move(context));
}

QCoro::Task<std::optional<WorkCentreViewModel>> WorkCentreController::setDefault(WorkCentreViewModel row,
                                                                                 bool flag, ViewContext context)
{
    if (row.id.isEmpty() || m_settingDefault.contains(row.id))
        co_return std::nullopt;
    // Marked before the call because a QCoro task starts running at once, and a cell redrawn in
    // the meantime must already find the row locked.
    m_settingDefault.insert(row.id);
    // The body repeats the row's present name, description and code. The context is copied, not
    // moved, as the toasts below still need it.
    auto task = m_setDefault->call(context, row.id, flag,
                                   CreateWorkCentreModel{row.name, row.description, row.code});
    const std::optional<WorkCentreEntity> stored = co_await std::move(task);
    // Released before the result is looked at, so a failed switch can be tried again.
    m_settingDefault.remove(row.id);
    if (!stored) {
        ToastSink::error(context, QStringLiteral("Failed to change default status."), QStringLiteral("Error"));
        co_return std::nullopt;
    }
    ToastSink::success(context,
                       flag ? QStringLiteral("Work Centre %1 is now the default.").arg(row.name)
                            : QStringLiteral("Default flag removed from %1.").arg(row.name),
                       QStringLiteral("Success"));
    // Built from the reply, not from the requested flag, so the caller sees what the service
    // stored.
    co_return WorkCentreViewModel::fromEntity(*stored);
}
