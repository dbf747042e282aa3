/*
 * Sends a caught failure to the logger or a console warning, where the error text directly follows
 * the message, separator included.
 */
#include "core/records/record_api.h"

#include "core/utils/logger.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcRecords, "tallyvane.records", QtWarningMsg)
}

void RecordApi::report(const QString &message, const std::exception &error) const
{
    if (log == RecordLog::logger)
        logger.e(message, error);
    else
        qCWarning(category ? category : lcRecords).noquote() << message + QString::fromUtf8(error.what());
}
