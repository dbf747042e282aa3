#include "features/work_orders/work_orders_logging.h"

// Warnings only unless QT_LOGGING_RULES asks for more.
Q_LOGGING_CATEGORY(lcWorkOrders, "tallyvane.work_orders", QtWarningMsg)
