/*
 * Adds the two form-driven operations to the shared record controller, which is given the
 * remaining use cases through the constructor.
 */
#pragma once

#include "core/records/record_controller.h"
#include "features/classification/domain/use_cases/classification_use_cases.h"
#include "features/classification/presentation/forms/classification_form_values.h"

// Activity types for their page, the trades-person form and the processing-time edit
// form.
class ClassificationController : public RecordController<ClassificationRecord>
{
public:
    // The parameter order is also the order of the template arguments in the module's
    // registration; change both together.
    ClassificationController(std::shared_ptr<GetClassificationsUseCase> get,
                             std::shared_ptr<GetArchivedClassificationsUseCase> getArchived,
                             std::shared_ptr<DeleteClassificationUseCase> remove,
                             std::shared_ptr<ArchiveClassificationUseCase> archive,
                             std::shared_ptr<UnarchiveClassificationUseCase> unarchive,
                             std::shared_ptr<UpdateClassificationUseCase> update,
                             std::shared_ptr<CreateClassificationUseCase> create);

    // An empty description is sent as none rather than as empty text.
    QCoro::Task<std::optional<ClassificationViewModel>> create(ClassificationFormValues form, ViewContext context);
    // The row supplies the id to update and the code named in the message; the form supplies the
    // new values.
    QCoro::Task<std::optional<ClassificationViewModel>> update(ClassificationViewModel row,
                                                               ClassificationFormValues form, ViewContext context);
};
