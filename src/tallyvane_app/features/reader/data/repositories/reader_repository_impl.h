/*
 * Gives the generic record repository a reader type of its own, inheriting its constructors and
 * adding nothing.
 */
#pragma once

#include "core/records/record_repository_impl.h"
#include "features/reader/data/data_sources/reader_remote_data_source.h"
#include "features/reader/domain/repositories/reader_repository.h"

class ReaderRepositoryImpl : public RecordRepositoryImpl<ReaderRecord>
{
public:
    using RecordRepositoryImpl::RecordRepositoryImpl;
};
