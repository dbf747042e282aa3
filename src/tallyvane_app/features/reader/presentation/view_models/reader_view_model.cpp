/*
 * Copies a reader entity into a view model.
 */
#include "features/reader/presentation/view_models/reader_view_model.h"

#include "features/reader/domain/entities/reader_entity.h"

ReaderViewModel ReaderViewModel::fromEntity(const ReaderEntity &entity)
{
    // Filled by position, so this order must match the struct's declaration.
    return {entity.readerId, entity.name, entity.number, entity.macAddress};
}
