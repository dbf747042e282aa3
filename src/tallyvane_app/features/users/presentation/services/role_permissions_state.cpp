/*
 * Holds the chosen role and policy, the claims to show and the flags of their switches, and
 * carries changes to the service. Choosing a role or policy reloads the claims; a toggle is
 * confirmed, shown at once, then sent, and undone or reloaded if it does not go through.
 * m_selection counts the reloads and m_claimsSelection records which of them the claims belong to.
 * Each coroutine compares these after a wait, so that an answer for an earlier choice is dropped.
 * start must have loaded policies and own permissions before any claims can appear.
 */
#include "features/users/presentation/services/role_permissions_state.h"

#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/users/presentation/controllers/users_controller.h"

#include <QPointer>

namespace {
// For "Users" this gives "Permissions.Users."; the closing dot keeps a policy named "UsersExtra"
// from matching.
QString claimPrefix(const QString &policy)
{
    return QStringLiteral("Permissions.") + policy + QLatin1Char('.');
}
} // namespace

RolePermissionsState::RolePermissionsState(std::shared_ptr<UsersController> controller,
                                           std::shared_ptr<AuthenticationLocalDataSource> local, Confirm confirm,
                                           ViewContext context, QObject *parent)
    : QObject(parent),
      m_controller(std::move(controller)),
      m_local(std::move(local)),
      m_confirm(std::move(confirm)),
      m_context(std::move(context))
{
}

// Does not touch m_allEnabled, so callers that need it to follow set it themselves.
void RolePermissionsState::store(QList<RoleClaimViewModel> claims)
{
    m_claims = std::move(claims);
    emit changed();
}

// True for an empty list as well, as all_of is.
bool RolePermissionsState::everySelected() const
{
    return std::all_of(m_claims.cbegin(), m_claims.cend(), [](const RoleClaimViewModel &c) { return c.selected; });
}

// Runs three loads in turn, each with its own error handling, so one failure does not stop the
// next. The policies come first because the second load filters by them.
QCoro::Task<> RolePermissionsState::start()
{
    QPointer<RolePermissionsState> self(this);
    try {
        auto task = m_controller->getPolicies(m_context);
        QStringList policies = co_await std::move(task);
        if (!self)
            co_return;
        m_policies = std::move(policies);
    } catch (const std::exception &) {
        if (!self)
            co_return;
        m_policies.clear();
    }
    emit changed();

    try {
        // This is the signed-in user's own role, not the one chosen on the page.
        const QString roleName = UserRoleX::text(m_local->role());
        auto task = m_controller->getRolePermissions(roleName, m_context);
        const QList<RoleClaimViewModel> own = co_await std::move(task);
        if (!self)
            co_return;
        // Keeps own claims that fall under a known policy. If the policies failed to load, none
        // are kept and updateRoleClaims will later show no claims.
        m_initialPermissions.clear();
        for (const RoleClaimViewModel &claim : own) {
            const bool inPolicy = std::any_of(m_policies.cbegin(), m_policies.cend(), [&](const QString &policy) {
                return claim.value.startsWith(claimPrefix(policy));
            });
            if (inPolicy)
                m_initialPermissions.append(claim);
        }
    } catch (const std::exception &) {
        if (!self)
            co_return;
        m_initialPermissions.clear();
    }
    emit changed();

    try {
        auto task = m_controller->getRoles(m_context);
        QList<RoleViewModel> roles = co_await std::move(task);
        if (!self)
            co_return;
        m_roles = std::move(roles);
        emit changed();
    } catch (const std::exception &) {
        // The roles stay as they were.
    }
}

QCoro::Task<> RolePermissionsState::selectRole(QString id)
{
    const auto it = std::find_if(m_roles.cbegin(), m_roles.cend(),
                                 [&](const RoleViewModel &r) { return r.id == id; });
    // An unknown id leaves the earlier role and its claims in place.
    if (it == m_roles.cend())
        co_return;
    m_selectedRole = *it;
    auto task = updateRoleClaims();
    co_await std::move(task);
}

QCoro::Task<> RolePermissionsState::selectPolicy(QString policy)
{
    m_selectedPolicy = std::move(policy);
    auto task = updateRoleClaims();
    co_await std::move(task);
}

// Reloads the claims for the current role and policy. The count goes up before the wait: if reload
// 4 is still running when 5 starts, the answer to 4 finds m_selection at 5 and is dropped.
QCoro::Task<> RolePermissionsState::updateRoleClaims()
{
    const quint64 selection = ++m_selection;
    if (!m_selectedRole || !m_selectedPolicy) {
        // With half the choice missing, the empty list is the final result, so it is marked as
        // current.
        m_claimsSelection = selection;
        store({});
        co_return;
    }
    QPointer<RolePermissionsState> self(this);
    const QString prefix = claimPrefix(*m_selectedPolicy);
    QList<RoleClaimViewModel> kept;
    try {
        auto task = m_controller->getRoleClaims(m_selectedRole->name, *m_selectedPolicy, m_context);
        const QList<RoleClaimViewModel> claims = co_await std::move(task);
        if (!self || selection != m_selection)
            co_return;
        for (const RoleClaimViewModel &claim : claims) {
            // A claim is offered only if the signed-in user's role has it too and it belongs to
            // the chosen policy.
            const bool own = std::any_of(
                m_initialPermissions.cbegin(), m_initialPermissions.cend(),
                [&](const RoleClaimViewModel &mine) { return mine.value == claim.value; });
            if (own && claim.value.startsWith(prefix))
                kept.append(claim);
        }
    } catch (const std::exception &) {
        if (!self || selection != m_selection)
            co_return;
        // A failed load shows no claims rather than those of the previous choice.
        kept.clear();
    }
    m_claimsSelection = selection;
    // Both members are set before the one signal; going through store would announce the claims
    // with an outdated m_allEnabled.
    m_claims = std::move(kept);
    m_allEnabled = everySelected();
    emit changed();
}

// Checks that the index and claims are current, asks the user, then leaves the change to setClaim.
QCoro::Task<> RolePermissionsState::toggleClaim(int index, bool requested)
{
    if (index < 0 || index >= m_claims.size())
        co_return;
    if (m_claimsSelection != m_selection) {
        // A switch of the role before: shown again as it was, nothing asked or sent.
        emit changed();
        co_return;
    }
    const bool current = m_claims.at(index).selected;
    // The claim already has the requested flag, so there is nothing to ask or send.
    if (requested == current) {
        m_claims[index].selected = requested;
        store(m_claims);
        co_return;
    }
    const quint64 selection = m_selection;
    QPointer<RolePermissionsState> self(this);
    PermissionConfirmation question =
        requested
            ? PermissionConfirmation{QStringLiteral("Confirm Enable"),
                                     QStringLiteral("Are you sure you want to enable this permission?"), true}
            : PermissionConfirmation{QStringLiteral("Confirm Disable"),
                                     QStringLiteral("Are you sure you want to disable this permission?"), false};
    auto ask = m_confirm(std::move(question));
    const bool yes = co_await std::move(ask);
    // The answer is for the claims shown when it was asked.
    if (!self || selection != m_selection || index >= m_claims.size())
        co_return;
    if (!yes) {
        m_claims[index].selected = current;
        store(m_claims);
        co_return;
    }
    auto task = setClaim(index, requested);
    co_await std::move(task);
}

// Fetches the roles afresh and looks the chosen one up by name, so a role deleted or renamed
// meanwhile gives nullopt. A failed fetch gives the same result.
QCoro::Task<std::optional<QString>> RolePermissionsState::currentRoleId()
{
    QList<RoleViewModel> roles;
    try {
        auto task = m_controller->getRoles(m_context);
        roles = co_await std::move(task);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
    for (const RoleViewModel &role : roles) {
        if (m_selectedRole && role.name == m_selectedRole->name)
            co_return role.id;
    }
    co_return std::nullopt;
}

// Shows the new flag before anything is sent and keeps the old claim for putting it back.
QCoro::Task<> RolePermissionsState::setClaim(int index, bool selected)
{
    if (!m_selectedRole || !m_selectedPolicy)
        co_return;
    const quint64 selection = m_selection;
    const QString roleName = m_selectedRole->name;
    const RoleClaimViewModel old = m_claims.at(index);
    RoleClaimViewModel changedClaim{old.type, old.value, selected};
    QList<RoleClaimViewModel> shown = m_claims;
    shown[index] = changedClaim;
    store(shown);

    QPointer<RolePermissionsState> self(this);
    auto idTask = currentRoleId();
    const std::optional<QString> roleId = co_await std::move(idTask);
    // An unchanged selection also means the index still fits, since only a reload changes the
    // number of claims.
    if (!self || selection != m_selection)
        co_return;
    if (!roleId) {
        // The role is gone: nothing was sent, the switch goes back.
        m_claims[index] = old;
        store(m_claims);
        co_return;
    }
    bool confirmed = false;
    try {
        auto send = m_controller->enableOrDisablePermission(*roleId, roleName, {changedClaim}, m_context);
        // An answer without a value counts as a failure, just like an exception.
        confirmed = (co_await std::move(send)).has_value();
    } catch (const std::exception &) {
        confirmed = false;
    }
    if (!self || selection != m_selection)
        co_return;
    if (!confirmed) {
        // Whether the service applied it is unknown: show what it holds now.
        auto refetch = updateRoleClaims();
        co_await std::move(refetch);
        co_return;
    }
    // Worked out after confirmation: turning on the last of three claims makes it true, turning
    // any one off makes it false.
    m_allEnabled = everySelected();
    emit changed();
}

QCoro::Task<> RolePermissionsState::toggleAll(bool requested)
{
    if (m_claimsSelection != m_selection) {
        emit changed();
        co_return;
    }
    const quint64 selection = m_selection;
    QPointer<RolePermissionsState> self(this);
    const QString verb = requested ? QStringLiteral("enable") : QStringLiteral("disable");
    auto ask = m_confirm(PermissionConfirmation{
        requested ? QStringLiteral("Confirm Enable All") : QStringLiteral("Confirm Disable All"),
        QStringLiteral("Are you sure you want to %1 all permissions?").arg(verb), false});
    const bool yes = co_await std::move(ask);
    if (!self || selection != m_selection)
        co_return;
    if (!yes) {
        // The opposite of the request is the position before the tap; the signal makes the page
        // set the card back to it.
        m_allEnabled = !requested;
        emit changed();
        co_return;
    }
    auto task = setAll(requested);
    co_await std::move(task);
}

// Works as setClaim does, but on the whole list, which is copied first so it can be restored.
QCoro::Task<> RolePermissionsState::setAll(bool selected)
{
    if (!m_selectedRole || !m_selectedPolicy)
        co_return;
    const quint64 selection = m_selection;
    const QString roleName = m_selectedRole->name;
    const QList<RoleClaimViewModel> before = m_claims;
    QList<RoleClaimViewModel> all;
    // Claims that already have the flag are included, so the request names each claim shown.
    for (const RoleClaimViewModel &claim : before)
        all.append(RoleClaimViewModel{claim.type, claim.value, selected});
    store(all);

    QPointer<RolePermissionsState> self(this);
    auto idTask = currentRoleId();
    const std::optional<QString> roleId = co_await std::move(idTask);
    if (!self || selection != m_selection)
        co_return;
    if (!roleId) {
        store(before);
        co_return;
    }
    bool confirmed = false;
    try {
        // Sends only the claims in the list, so those filtered out by updateRoleClaims are not
        // named in it.
        auto send = m_controller->enableOrDisableAllPermissions(*roleId, roleName, all, selected, m_context);
        confirmed = (co_await std::move(send)).has_value();
    } catch (const std::exception &) {
        confirmed = false;
    }
    if (!self || selection != m_selection)
        co_return;
    if (!confirmed) {
        // The service may have applied some, all or none of the changes, so the claims are loaded
        // again instead of restored from the copy.
        auto refetch = updateRoleClaims();
        co_await std::move(refetch);
        co_return;
    }
    // No need to look through the claims: each of them now has this flag.
    m_allEnabled = selected;
    emit changed();
}
