/*
 * Builds the exceptions that carry an HTTP status, messages and a tag, with factories that fix
 * status and tag for the common refusals.
 */
#include "core/api_error.h"

ApiError::ApiError(int status, const QString &message, const QString &tag)
    : ApiError(status, QStringList{message}, tag)
{
}

// The list needs at least one entry, because message() returns the first. what() gives them all
// joined by spaces.
ApiError::ApiError(int status, const QStringList &messages, const QString &tag)
    : std::runtime_error(messages.join(QLatin1Char(' ')).toStdString()),
      m_status(status),
      m_messages(messages),
      m_tag(tag)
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
