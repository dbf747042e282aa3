#pragma once

#include "core/records/record_repository.h"
#include "features/classification/classification_record.h"

using ClassificationRepository = RecordRepository<ClassificationRecord>;
