#include "features/work_order_temp_times/work_order_temp_times_logging.h"

// Warnings only unless QT_LOGGING_RULES asks for more.
Q_LOGGING_CATEGORY(lcWorkOrderTempTimes, "tallyvane.work_order_temp_times", QtWarningMsg)
