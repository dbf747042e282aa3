#include "features/classification/classification_logging.h"

// Warnings only unless QT_LOGGING_RULES asks for more.
Q_LOGGING_CATEGORY(lcClassification, "tallyvane.classification", QtWarningMsg)
