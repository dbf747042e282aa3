#pragma once

#include "qo_widgets/mixins/t_input_validation_mixin.h"

#include <QList>
#include <QString>

namespace PasswordFieldRules {

// The password rules as field rules, one per rule, in rule order.
QList<TValidationRule<QString>> password();
// "Passwords do not match" unless the value equals what password() gives now.
TValidationRule<QString> matches(std::function<QString()> password);

} // namespace PasswordFieldRules
