#pragma once

#include "core/records/record_use_cases.h"
#include "features/work_centre/domain/repositories/work_centre_repository.h"
#include "features/work_centre/domain/use_cases/set_default_work_centre_use_case.h"

using GetWorkCentresUseCase = GetRecordsUseCase<WorkCentreRecord, RecordList::active>;
using GetArchivedWorkCentresUseCase = GetRecordsUseCase<WorkCentreRecord, RecordList::archived>;
using CreateWorkCentreUseCase = CreateRecordUseCase<WorkCentreRecord>;
using UpdateWorkCentreUseCase = UpdateRecordUseCase<WorkCentreRecord>;
using DeleteWorkCentreUseCase = RecordTextActionUseCase<WorkCentreRecord, RecordTextAction::remove>;
using ArchiveWorkCentreUseCase = RecordTextActionUseCase<WorkCentreRecord, RecordTextAction::archive>;
using UnarchiveWorkCentreUseCase = UnarchiveRecordUseCase<WorkCentreRecord>;
