#pragma once

#include "core/records/record_use_cases.h"
#include "features/classification/domain/repositories/classification_repository.h"

using GetClassificationsUseCase = GetRecordsUseCase<ClassificationRecord, RecordList::active>;
using GetArchivedClassificationsUseCase = GetRecordsUseCase<ClassificationRecord, RecordList::archived>;
using CreateClassificationUseCase = CreateRecordUseCase<ClassificationRecord>;
using UpdateClassificationUseCase = UpdateRecordUseCase<ClassificationRecord>;
using DeleteClassificationUseCase = RecordTextActionUseCase<ClassificationRecord, RecordTextAction::remove>;
using ArchiveClassificationUseCase = RecordTextActionUseCase<ClassificationRecord, RecordTextAction::archive>;
using UnarchiveClassificationUseCase = UnarchiveRecordUseCase<ClassificationRecord>;
