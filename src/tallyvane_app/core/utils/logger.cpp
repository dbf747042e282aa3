#include "core/utils/logger.h"

// Information entries trace each start and sign-in: shown only when asked for
// (QT_LOGGING_RULES="tallyvane.info=true"), so a normal run prints only errors.
Q_LOGGING_CATEGORY(lcApp, "tallyvane", QtWarningMsg)

void Logger::e(const QString &message, const QString &error) const
{
    if (error.isEmpty())
        qCCritical(lcApp).noquote() << message;
    else
        qCCritical(lcApp).noquote() << message << error;
}

void Logger::e(const QString &message, const std::exception &error) const
{
    e(message, QString::fromUtf8(error.what()));
}

void Logger::i(const QString &message) const
{
    qCInfo(lcApp).noquote() << message;
}
