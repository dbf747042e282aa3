/*
 * Tests only for a missing or empty value and returns the message to show; a value of spaces
 * passes, because nothing here trims it.
 */
#include "features/authentication/presentation/services/validators.h"

namespace Validators {

std::optional<QString> validateUsername(const std::optional<QString> &value)
{
    if (!value || value->isEmpty())
        return QStringLiteral("Please enter your username");
    return std::nullopt;
}

std::optional<QString> validatePassword(const std::optional<QString> &value)
{
    if (!value || value->isEmpty())
        return QStringLiteral("Please enter your password");
    return std::nullopt;
}

} // namespace Validators
