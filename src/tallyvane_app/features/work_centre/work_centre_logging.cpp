#include "features/work_centre/work_centre_logging.h"

// Warnings only unless QT_LOGGING_RULES asks for more.
Q_LOGGING_CATEGORY(lcWorkCentre, "tallyvane.work_centre", QtWarningMsg)
