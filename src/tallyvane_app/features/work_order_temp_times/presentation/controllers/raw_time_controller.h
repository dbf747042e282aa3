#pragma once

#include "features/work_order_temp_times/presentation/view_models/raw_time_view_model.h"
#include "qo_widgets/base/t_load_options.h"
#include "qo_widgets/base/t_load_result.h"
#include "qo_widgets/base/view_context.h"

#include <qcoro/qcorotask.h>

#include <memory>

class DeleteRawTimeUseCase;
class GetRawTimesUseCase;

// The raw-times screen's list and delete. Keeps no state between calls.
class RawTimeController
{
public:
    RawTimeController(std::shared_ptr<GetRawTimesUseCase> getRawTimesUseCase,
                      std::shared_ptr<DeleteRawTimeUseCase> deleteRawTimeUseCase);

    // One page as the service searches and pages it; a failed page throws.
    QCoro::Task<TLoadResult<RawTimeViewModel>> loadMore(TLoadOptions options, ViewContext context);
    // True only when the service deleted the scan; every other outcome is reported
    // by toast while the screen is shown, and the row stays.
    QCoro::Task<bool> deleteRawTime(RawTimeViewModel row, ViewContext context);

private:
    std::shared_ptr<GetRawTimesUseCase> m_getRawTimesUseCase;
    std::shared_ptr<DeleteRawTimeUseCase> m_deleteRawTimeUseCase;
};
