#pragma once

#include "core/records/record_remote_data_source.h"
#include "features/classification/classification_record.h"

using ClassificationRemoteDataSource = RecordRemoteDataSource<ClassificationRecord>;
