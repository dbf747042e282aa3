/*
 * Adds creating and updating from form values to the generic record controller; the other reader
 * actions are handed to the base through the constructor.
 */
#pragma once

#include "core/records/record_controller.h"
#include "features/reader/domain/use_cases/reader_use_cases.h"
#include "features/reader/presentation/forms/reader_form_values.h"

class ReaderController : public RecordController<ReaderRecord>
{
public:
    ReaderController(std::shared_ptr<GetReadersUseCase> get, std::shared_ptr<CreateReaderUseCase> create,
                     std::shared_ptr<UpdateReaderUseCase> update,
                     std::shared_ptr<GetArchivedReadersUseCase> getArchived,
                     std::shared_ptr<DeleteReaderUseCase> remove, std::shared_ptr<ArchiveReaderUseCase> archive,
                     std::shared_ptr<UnarchiveReaderUseCase> unarchive);

    /* Both calls take their arguments by value, so the caller's form can change or close
       afterwards. */
    QCoro::Task<std::optional<ReaderViewModel>> create(ReaderFormValues form, ViewContext context);
    /* The row supplies the id to update, the form the new content. */
    QCoro::Task<std::optional<ReaderViewModel>> update(ReaderViewModel row, ReaderFormValues form,
                                                       ViewContext context);
};
