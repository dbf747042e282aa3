#pragma once

#include "core/records/record_remote_data_source.h"
#include "features/reader/reader_record.h"

using ReaderRemoteDataSource = RecordRemoteDataSource<ReaderRecord>;
