#include "features/work_order_times/work_order_times_logging.h"

// Warnings only unless QT_LOGGING_RULES asks for more.
Q_LOGGING_CATEGORY(lcWorkOrderTimes, "tallyvane.work_order_times", QtWarningMsg)
