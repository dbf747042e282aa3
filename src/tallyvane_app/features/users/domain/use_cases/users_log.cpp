/*
 * Writes a caught exception's text, read as UTF-8, to the users logging category.
 */
#include "features/users/domain/use_cases/users_log.h"

#include "features/users/users_logging.h"

#include <QString>

void UsersLog::error(const std::exception &error)
{
    qCWarning(lcUsers).noquote() << QStringLiteral("Error: ") + QString::fromUtf8(error.what());
}
