#include "features/reader/reader_logging.h"

// Warnings only unless QT_LOGGING_RULES asks for more.
Q_LOGGING_CATEGORY(lcReader, "tallyvane.reader", QtWarningMsg)
