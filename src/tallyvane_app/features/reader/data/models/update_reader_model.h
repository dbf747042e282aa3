#pragma once

#include "features/reader/data/models/create_reader_model.h"

// The body of a reader update, written like the creation's.
struct UpdateReaderModel : CreateReaderModel
{};
