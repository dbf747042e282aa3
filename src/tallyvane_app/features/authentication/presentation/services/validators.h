#pragma once

#include <QString>

#include <optional>

// The sign-in page's field checks: a message, or nothing when the value passes.
namespace Validators {
std::optional<QString> validateUsername(const std::optional<QString> &value);
std::optional<QString> validatePassword(const std::optional<QString> &value);
} // namespace Validators
