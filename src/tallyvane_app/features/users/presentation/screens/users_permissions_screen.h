#pragma once

#include "features/users/presentation/services/role_permissions_state.h"

#include <QPointer>
#include <QWidget>

class ClaimSwitchCard;
class QLabel;
class QScrollArea;
class QVBoxLayout;
template<typename T, typename V, typename K>
class TSelect;

// The "Permissions" page: a role and a policy are chosen, and that role's claims of the
// policy are switched on and off one by one or all at once, each after a question.
class UsersPermissionsScreen : public QWidget
{
    Q_OBJECT
public:
    using RoleSelect = TSelect<RoleViewModel, QString, QString>;
    using PolicySelect = TSelect<QString, QString, QString>;

    explicit UsersPermissionsScreen(QWidget *parent = nullptr);

    RolePermissionsState *state() const { return m_state; }
    RoleSelect *roleSelect() const { return m_roleSelect; }
    PolicySelect *policySelect() const { return m_policySelect; }
    // The all-claims card, shown while a role and a policy are chosen.
    ClaimSwitchCard *allCard() const { return m_allCard; }
    // The claim cards in claim order.
    QList<ClaimSwitchCard *> claimCards() const { return m_claimCards; }

    // Claims to a row: three, one on a narrow window, where three leave no room to read them.
    int claimColumns() const { return m_columns; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<bool> confirm(PermissionConfirmation question);
    void refresh();
    void rebuildClaims();
    void placeClaims();

    RolePermissionsState *m_state = nullptr;
    RoleSelect *m_roleSelect = nullptr;
    PolicySelect *m_policySelect = nullptr;
    ClaimSwitchCard *m_allCard = nullptr;
    QScrollArea *m_claimsArea = nullptr;
    QList<ClaimSwitchCard *> m_claimCards;
    QList<RoleViewModel> m_shownRoles;
    QStringList m_shownPolicies;
    QList<RoleClaimViewModel> m_shownClaims;
    bool m_claimsBuilt = false;
    class QGridLayout *m_claimsGrid = nullptr;
    int m_columns = 3;
};
