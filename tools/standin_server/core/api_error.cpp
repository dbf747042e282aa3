#include "core/api_error.h"

ApiError::ApiError(int status, const QString &message, const QString &tag)
    : std::runtime_error(message.toStdString()), m_status(status), m_message(message), m_tag(tag)
{
}

ApiError ApiError::badRequest(const QString &message)
{
    return ApiError(400, message, QStringLiteral("Validation"));
}

ApiError ApiError::notFound(const QString &what)
{
    return ApiError(404, what + QStringLiteral(" not found."), QStringLiteral("Not found"));
}

ApiError ApiError::conflict(const QString &message)
{
    return ApiError(409, message, QStringLiteral("Conflict"));
}

ApiError ApiError::forbidden(const QString &message)
{
    return ApiError(403, message, QStringLiteral("Forbidden"));
}
