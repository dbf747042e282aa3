/*
 * Turns form values into request bodies and passes them, with the success text, to the shared
 * record controller. Creation and update share the same rule for an empty description and differ
 * in where the id and the name in the message come from. Neither method awaits anything itself:
 * each returns the base's task.
 */
#include "features/classification/presentation/controllers/classification_controller.h"

#include "core/records/record_form_text.h"

// The base takes create and update before remove, archive and unarchive, while the parameters here
// follow the registration's order. The list must therefore be rearranged, not copied across.
ClassificationController::ClassificationController(std::shared_ptr<GetClassificationsUseCase> get,
                                                   std::shared_ptr<GetArchivedClassificationsUseCase> getArchived,
                                                   std::shared_ptr<DeleteClassificationUseCase> remove,
                                                   std::shared_ptr<ArchiveClassificationUseCase> archive,
                                                   std::shared_ptr<UnarchiveClassificationUseCase> unarchive,
                                                   std::shared_ptr<UpdateClassificationUseCase> update,
                                                   std::shared_ptr<CreateClassificationUseCase> create)
    : RecordController({std::move(get), std::move(getArchived), std::move(create), std::move(update),
                        std::move(remove), std::move(archive), std::move(unarchive)},
                       QStringLiteral("Classification"))
{
}

QCoro::Task<std::optional<ClassificationViewModel>> ClassificationController::create(ClassificationFormValues form,
                                                                                     ViewContext context)
{
    // The form's code is copied into the request, so it can still be used in the message after the
    // request is moved.
    CreateClassificationModel request{form.code, RecordFormText::noneWhenEmpty(form.description)};
    return createRecord(std::move(request),
                        QStringLiteral("Classification %1 created successfully").arg(form.code),
                        std::move(context));
}

QCoro::Task<std::optional<ClassificationViewModel>>
ClassificationController::update(ClassificationViewModel row, ClassificationFormValues form, ViewContext context)
{
    // The inner braces fill the CreateClassificationModel base, since the update type adds no
    // fields.
    UpdateClassificationModel request{{form.code, RecordFormText::noneWhenEmpty(form.description)}};
    // The message names the row as it was before the edit: changing code A1 to B2 reports
    // "Classification A1 Updated successfully".
    return updateRecord(row.id, std::move(request),
                        QStringLiteral("Classification %1 Updated successfully").arg(row.code),
                        std::move(context));
}
