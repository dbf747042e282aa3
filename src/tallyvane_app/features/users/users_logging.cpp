#include "features/users/users_logging.h"

// Warnings only unless QT_LOGGING_RULES asks for more.
Q_LOGGING_CATEGORY(lcUsers, "tallyvane.users", QtWarningMsg)
