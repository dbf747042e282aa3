#include "features/company/company_logging.h"

// Warnings only unless QT_LOGGING_RULES asks for more.
Q_LOGGING_CATEGORY(lcCompany, "tallyvane.company", QtWarningMsg)
