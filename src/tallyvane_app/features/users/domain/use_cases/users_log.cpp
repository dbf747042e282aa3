#include "features/users/domain/use_cases/users_log.h"

#include <QLoggingCategory>
#include <QString>

namespace {
Q_LOGGING_CATEGORY(lcUsersUseCases, "tallyvane.users")
}

void UsersLog::error(const std::exception &error)
{
    qCWarning(lcUsersUseCases).noquote() << QStringLiteral("Error: ") + QString::fromUtf8(error.what());
}
