#pragma once

#include "core/records/record_repository.h"
#include "features/reader/reader_record.h"

using ReaderRepository = RecordRepository<ReaderRecord>;
