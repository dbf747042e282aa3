#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The phone and e-mail rules of the users form. A rule answers a message, or nothing when
// the value passes; an absent value fails every rule.
namespace ValidationRules {
using Rule = std::function<std::optional<QString>(const std::optional<QString> &)>;

QList<Rule> phoneRules();
QList<Rule> emailRules();
} // namespace ValidationRules
