/*
 * A controller that takes the six reading use cases and keeps none of them, so it has no state
 * after construction.
 */
#pragma once

#include "features/reader_reading/domain/use_cases/reader_reading_use_cases.h"

#include <memory>

class ReaderReadingController
{
public:
    /* The factory in iniReaderReadingModuleInjection passes its arguments in this order; change
       both together. */
    ReaderReadingController(std::shared_ptr<GetReaderReadingsUseCase>,
                            std::shared_ptr<GetArchivedReaderReadingsUseCase>,
                            std::shared_ptr<DeleteReaderReadingUseCase>,
                            std::shared_ptr<ArchiveReaderReadingUseCase>,
                            std::shared_ptr<UnarchiveReaderReadingUseCase>,
                            std::shared_ptr<CreateReaderReadingUseCase>)
    {
    }
};
