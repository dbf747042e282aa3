/*
 * Turns a wire reader into an entity, keeping name and macAddress optional but flattening the id.
 */
#include "features/reader/domain/entities/reader_entity.h"

#include "features/reader/data/models/reader_model.h"

ReaderEntity ReaderEntity::fromModel(const ReaderModel &model)
{
    return {model.readerId.value_or(QString()), model.name, model.number, model.macAddress, model.companyId};
}
