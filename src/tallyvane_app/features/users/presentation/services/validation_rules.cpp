/*
 * Builds the checks for the phone number and the e-mail address of a user. Each rule is a lambda
 * without state that judges the whole value alone, so one input can fail several rules, and no
 * rule relies on an earlier one having passed.
 */
#include "features/users/presentation/services/validation_rules.h"

namespace ValidationRules {

QList<Rule> phoneRules()
{
    return {
        [](const std::optional<QString> &value) -> std::optional<QString> {
            // "912345678" has nine characters and no leading 0, so it fails this rule and the
            // next.
            if (!value || value->size() != 10)
                return QStringLiteral("Mobile number must be 10 digits");
            return std::nullopt;
        },
        [](const std::optional<QString> &value) -> std::optional<QString> {
            if (!value || !value->startsWith(QLatin1Char('0')))
                return QStringLiteral("Mobile number must start with 0");
            return std::nullopt;
        },
    };
}

QList<Rule> emailRules()
{
    return {
        [](const std::optional<QString> &value) -> std::optional<QString> {
            if (!value || !value->contains(QLatin1Char('@')))
                return QStringLiteral("Email must contain an \"@\" symbol");
            return std::nullopt;
        },
        [](const std::optional<QString> &value) -> std::optional<QString> {
            if (!value)
                return QStringLiteral("Email must contain a valid domain (e.g., example.com)");
            const qsizetype at = value->indexOf(QLatin1Char('@'));
            // The dot must follow the first "@": in "a.b@c" the search starts at 4 and finds none.
            // Without an "@" it starts at 0, leaving that fault to the rule before.
            if (value->indexOf(QLatin1Char('.'), at < 0 ? 0 : at + 1) < 0)
                return QStringLiteral("Email must contain a valid domain (e.g., example.com)");
            return std::nullopt;
        },
        [](const std::optional<QString> &value) -> std::optional<QString> {
            if (!value || value->size() < 5)
                return QStringLiteral("Email must be at least 5 characters long");
            return std::nullopt;
        },
    };
}

} // namespace ValidationRules
