#pragma once

#include "core/enums/user_role.h"
#include "features/authentication/data/models/auth_model.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class PreferenceStore;

// The stored sign-in and the in-memory permission cache that the menu and the users
// screen ask, without any server call.
class AuthenticationLocalDataSource
{
public:
    explicit AuthenticationLocalDataSource(std::shared_ptr<PreferenceStore> preferences);

    // Stores the sign-in. Everything is checked first: a reply without a token, a token
    // that is not a JSON Web Token or a claim of the wrong kind throws and writes nothing.
    QCoro::Task<> saveAuthData(AuthModel model);
    QCoro::Task<> loadPermissionsCache();

    bool hasPermission(const QString &claim) const;
    UserRole role() const;
    std::optional<QString> companyId() const;
    std::optional<QString> userName() const;
    std::optional<QString> userId() const;
    std::optional<QString> tokenExpiry() const;
    // The stored access token, decrypted; nothing when missing, empty or unreadable.
    std::optional<QString> token() const;

    const QStringList &permissionsCache() const { return m_permissions; }

private:
    bool setString(const QString &key, const QString &value);
    bool setStringList(const QStringList &list);

    std::shared_ptr<PreferenceStore> m_preferences;
    QStringList m_permissions;
};
