/*
 * Connects the reader form to the generic record controller: form text becomes a request model,
 * and the base class gets it together with the success message.
 */
#include "features/reader/presentation/controllers/reader_controller.h"

#include "core/records/record_form_text.h"

// The base takes both lists first, so getArchived moves from fourth place here to second there.
ReaderController::ReaderController(std::shared_ptr<GetReadersUseCase> get,
                                   std::shared_ptr<CreateReaderUseCase> create,
                                   std::shared_ptr<UpdateReaderUseCase> update,
                                   std::shared_ptr<GetArchivedReadersUseCase> getArchived,
                                   std::shared_ptr<DeleteReaderUseCase> remove,
                                   std::shared_ptr<ArchiveReaderUseCase> archive,
                                   std::shared_ptr<UnarchiveReaderUseCase> unarchive)
    : RecordController({std::move(get), std::move(getArchived), std::move(create), std::move(update),
                        std::move(remove), std::move(archive), std::move(unarchive)},
                       QStringLiteral("Reader"))
{
}

namespace {
// An empty name or MAC address becomes no value, while the number is passed on as typed.
CreateReaderModel request(const ReaderFormValues &form)
{
    using RecordFormText::noneWhenEmpty;
    return {noneWhenEmpty(form.name), form.number, noneWhenEmpty(form.macAddress)};
}
} // namespace

// The message names the number typed in the form, as there is no row yet.
QCoro::Task<std::optional<ReaderViewModel>> ReaderController::create(ReaderFormValues form, ViewContext context)
{
    return createRecord(request(form), QStringLiteral("Reader %1 created successfully").arg(form.number),
                        std::move(context));
}

QCoro::Task<std::optional<ReaderViewModel>> ReaderController::update(ReaderViewModel row, ReaderFormValues form,
                                                                     ViewContext context)
{
    // The request becomes the base part of the update model. The message uses the row's number
    // from before the edit: changing 12 to 15 reports reader 12.
    return updateRecord(row.readerId, UpdateReaderModel{request(form)},
                        QStringLiteral("Reader %1 Updated successfully").arg(row.number), std::move(context));
}
