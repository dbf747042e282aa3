/*
 * Gives the shared record repository its activity-type form; the inherited constructors are its
 * whole interface beyond the base.
 */
#pragma once

#include "core/records/record_repository_impl.h"
#include "features/classification/data/data_sources/classification_remote_data_source.h"
#include "features/classification/domain/repositories/classification_repository.h"

class ClassificationRepoImpl : public RecordRepositoryImpl<ClassificationRecord>
{
public:
    using RecordRepositoryImpl::RecordRepositoryImpl;
};
