#include "features/work_order_temp_stocks/work_order_temp_stocks_logging.h"

// Warnings only unless QT_LOGGING_RULES asks for more.
Q_LOGGING_CATEGORY(lcWorkOrderTempStocks, "tallyvane.work_order_temp_stocks", QtWarningMsg)
