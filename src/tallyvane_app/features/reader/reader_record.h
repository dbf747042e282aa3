#pragma once

#include "features/reader/data/models/create_reader_model.h"
#include "features/reader/data/models/reader_model.h"
#include "features/reader/data/models/update_reader_model.h"
#include "features/reader/domain/entities/reader_entity.h"
#include "features/reader/presentation/view_models/reader_view_model.h"

// The reader layers on the shared record road.
struct ReaderRecord
{
    using Model = ReaderModel;
    using Entity = ReaderEntity;
    using ViewModel = ReaderViewModel;
    using CreateRequest = CreateReaderModel;
    using UpdateRequest = UpdateReaderModel;
};
