#pragma once

#include <QString>

#include <optional>

// The signed-in user's role, as named on the wire and in the preference store.
enum class UserRole { admin, superUser, timeAdmin, inventoryAdmin, guest, customer, unknown };

namespace UserRoleX {

// Exact, case-sensitive; any other text, the empty text and no text give unknown.
UserRole fromString(const std::optional<QString> &text);
// The wire text ("Admin", "SuperUser", ...; "Unknown").
QString text(UserRole role);
// The console form, "UserRole.admin".
QString name(UserRole role);

} // namespace UserRoleX
