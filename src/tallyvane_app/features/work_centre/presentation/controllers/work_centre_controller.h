#pragma once

#include "core/records/record_controller.h"
#include "features/work_centre/domain/use_cases/work_centre_use_cases.h"
#include "features/work_centre/presentation/forms/work_centre_form_values.h"

#include <QSet>

// Work centres for their page, the trades-person form and the processing filter rows.
class WorkCentreController : public RecordController<WorkCentreRecord>
{
public:
    WorkCentreController(std::shared_ptr<GetWorkCentresUseCase> get,
                         std::shared_ptr<GetArchivedWorkCentresUseCase> getArchived,
                         std::shared_ptr<DeleteWorkCentreUseCase> remove,
                         std::shared_ptr<ArchiveWorkCentreUseCase> archive,
                         std::shared_ptr<SetDefaultWorkCentreUseCase> setDefault,
                         std::shared_ptr<UnarchiveWorkCentreUseCase> unarchive,
                         std::shared_ptr<UpdateWorkCentreUseCase> update,
                         std::shared_ptr<CreateWorkCentreUseCase> create);

    QCoro::Task<std::optional<WorkCentreViewModel>> create(WorkCentreFormValues form, ViewContext context);
    QCoro::Task<std::optional<WorkCentreViewModel>> update(WorkCentreViewModel row, WorkCentreFormValues form,
                                                           ViewContext context);

    // The stored record after the switch, or none with the error toast. A switch of a
    // row whose request still runs, or of a row without id, sends nothing and gives none.
    QCoro::Task<std::optional<WorkCentreViewModel>> setDefault(WorkCentreViewModel row, bool flag,
                                                               ViewContext context);
    bool isSettingDefault(const QString &id) const { return m_settingDefault.contains(id); }

private:
    std::shared_ptr<SetDefaultWorkCentreUseCase> m_setDefault;
    QSet<QString> m_settingDefault;
};
