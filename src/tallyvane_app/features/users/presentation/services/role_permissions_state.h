#pragma once

#include "features/users/presentation/view_models/role_claim_view_model.h"
#include "features/users/presentation/view_models/role_view_model.h"
#include "qo_widgets/base/view_context.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class AuthenticationLocalDataSource;
class UsersController;

// A question before a permission change; confirmed or not.
struct PermissionConfirmation
{
    QString title;
    QString text;
    bool info = false; // the info icon in blue, else the alert's default look
};

// What the role-permission page shows and does, free of widgets: the roles, the
// policies, the chosen role's claims of the chosen policy (only those the signed-in
// user's own role lists), and the switches' changes sent to the service.
class RolePermissionsState : public QObject
{
    Q_OBJECT
public:
    using Confirm = std::function<QCoro::Task<bool>(PermissionConfirmation)>;

    RolePermissionsState(std::shared_ptr<UsersController> controller,
                         std::shared_ptr<AuthenticationLocalDataSource> local, Confirm confirm,
                         ViewContext context, QObject *parent = nullptr);

    // Policies, then the own role's claims, then the roles; each after the one before.
    QCoro::Task<> start();

    const QList<RoleViewModel> &roles() const { return m_roles; }
    const QStringList &policies() const { return m_policies; }
    const QList<RoleClaimViewModel> &claims() const { return m_claims; }
    const std::optional<RoleViewModel> &selectedRole() const { return m_selectedRole; }
    const std::optional<QString> &selectedPolicy() const { return m_selectedPolicy; }
    bool allPermissionsEnabled() const { return m_allEnabled; }
    const QList<RoleClaimViewModel> &initialPermissions() const { return m_initialPermissions; }

    // An id that names no loaded role changes nothing.
    QCoro::Task<> selectRole(QString id);
    QCoro::Task<> selectPolicy(QString policy);

    // A tap on claim i's switch asking for value requested.
    QCoro::Task<> toggleClaim(int index, bool requested);
    // A tap on the all-claims switch.
    QCoro::Task<> toggleAll(bool requested);

signals:
    void changed();

private:
    QCoro::Task<> updateRoleClaims();
    QCoro::Task<> setClaim(int index, bool selected);
    QCoro::Task<> setAll(bool selected);
    // The chosen role's id, looked up again by name; none when it is gone.
    QCoro::Task<std::optional<QString>> currentRoleId();
    bool everySelected() const;
    void store(QList<RoleClaimViewModel> claims);

    std::shared_ptr<UsersController> m_controller;
    std::shared_ptr<AuthenticationLocalDataSource> m_local;
    Confirm m_confirm;
    ViewContext m_context;

    QList<RoleViewModel> m_roles;
    QStringList m_policies;
    QList<RoleClaimViewModel> m_claims;
    std::optional<QString> m_selectedPolicy;
    std::optional<RoleViewModel> m_selectedRole;
    bool m_allEnabled = false;
    QList<RoleClaimViewModel> m_initialPermissions;
    // Moves on at every choice of role or policy: replies for an earlier choice are dropped.
    quint64 m_selection = 0;
    // The choice the shown claims were loaded for: until the new choice's claims arrive, the
    // switches on screen belong to the role before, and a tap on one must not reach the new role.
    quint64 m_claimsSelection = 0;
};
