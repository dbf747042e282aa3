#include "features/work_order_temp_times/work_order_temp_times_logging.h"

Q_LOGGING_CATEGORY(lcWorkOrderTempTimes, "tallyvane.work_order_temp_times")
