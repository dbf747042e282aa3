#include "features/processing/processing_logging.h"

// Warnings only unless QT_LOGGING_RULES asks for more.
Q_LOGGING_CATEGORY(lcProcessing, "tallyvane.processing", QtWarningMsg)
