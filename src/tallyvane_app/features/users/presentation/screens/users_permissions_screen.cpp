/*
 * Draws what RolePermissionsState holds and passes the user's choices and taps back to it. A tap
 * on a switch goes to the state, which gets the user's answer through confirm and emits changed;
 * refresh then compares the state with copies of what was last shown and reconfigures the selects
 * and claim cards where they differ. Claim cards are built anew when the claims themselves change,
 * and otherwise flipped or moved in place. The widgets must exist before the state starts, because
 * refresh reads them on the first signal.
 */
#include "features/users/presentation/screens/users_permissions_screen.h"

#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/users/presentation/controllers/users_controller.h"
#include "features/users/presentation/widgets/claim_switch_card.h"
#include "injection_container.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/select/t_select.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int claimHeight = 80;
// Three rows of cards fit without scrolling: 3 * 80 plus two gaps of 8 is 256. A fourth row brings
// it to 344, so the area scrolls.
constexpr int claimsHeight = 300;

// Used for the whole page and for the claims list inside it. The content follows the area's width,
// so scrolling is vertical only.
QScrollArea *scrollArea(QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The layout's panel shows through: the window colour differs from it in dark.
    area->viewport()->setAutoFillBackground(false);
    return area;
}
} // namespace

UsersPermissionsScreen::UsersPermissionsScreen(QWidget *parent) : QWidget(parent)
{
    // The callbacks below can run after the page is closed, so they hold this guarded pointer
    // instead of a bare this.
    QPointer<UsersPermissionsScreen> self(this);
    m_state = new RolePermissionsState(
        sl().get<UsersController>(), sl().get<AuthenticationLocalDataSource>(),
        [self](PermissionConfirmation question) -> QCoro::Task<bool> {
            // With the page gone nobody can answer, which counts as No, so the state sends
            // nothing.
            if (!self)
                co_return false;
            auto asking = self->confirm(std::move(question));
            co_return co_await std::move(asking);
        },
        ViewContext(this), this);
    connect(m_state, &RolePermissionsState::changed, this, &UsersPermissionsScreen::refresh);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *page = scrollArea(this);
    outer->addWidget(page);
    auto *content = new QWidget(page);
    page->setWidget(content);
    // Must follow setWidget, which turns the background fill on for the widget it is given.
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    auto *selects = new QWidget(content);
    auto *row = new QHBoxLayout(selects);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);

    RoleSelect::Config role;
    role.label = QStringLiteral("Role");
    role.helperText = QStringLiteral("This field is required");
    role.hintText = QStringLiteral("Choose a role");
    role.isRequired = true;
    role.searchable = true;
    role.items = QList<RoleViewModel>();
    role.itemText = [](const RoleViewModel &r) { return r.name; };
    role.itemKey = [](const RoleViewModel &r) { return r.id; };
    role.itemValue = [](const RoleViewModel &r) { return std::optional<QString>(r.id); };
    // The choices are handled after the select is done with them: handling one
    // reconfigures the select.
    role.onValueChanged = [self](const std::optional<QString> &id) {
        // An empty choice is ignored, so the state keeps its role. The page is the timer's
        // context, so a choice still waiting is dropped if the page is destroyed.
        if (self && id)
            QTimer::singleShot(0, self.data(), [self, id] { self->m_state->selectRole(*id); });
    };
    m_roleSelect = new RoleSelect(role, selects);
    m_roleSelect->setObjectName(QStringLiteral("roleSelect"));

    PolicySelect::Config policy;
    policy.label = QStringLiteral("Policy");
    policy.helperText = QStringLiteral("Select a policy to view associated claims");
    policy.hintText = QStringLiteral("Select a policy");
    policy.searchable = true;
    policy.items = QStringList();
    policy.itemText = [](const QString &p) { return p; };
    policy.itemKey = [](const QString &p) { return p; };
    policy.itemValue = [](const QString &p) { return std::optional<QString>(p); };
    policy.onValueChanged = [self](const std::optional<QString> &chosen) {
        if (self && chosen)
            QTimer::singleShot(0, self.data(), [self, chosen] { self->m_state->selectPolicy(*chosen); });
    };
    m_policySelect = new PolicySelect(policy, selects);
    m_policySelect->setObjectName(QStringLiteral("policySelect"));
    row->addWidget(m_roleSelect, 1, Qt::AlignTop);
    row->addWidget(m_policySelect, 1, Qt::AlignTop);
    column->addWidget(selects);

    auto *heading = new QLabel(QStringLiteral("Permissions"), content);
    heading->setFont(ViewContextX::font(heading, 20, QFont::DemiBold));
    column->addWidget(heading);

    // Only passes the request on; what the card shows comes back through refresh, from the state's
    // allPermissionsEnabled.
    m_allCard = new ClaimSwitchCard(
        QStringLiteral("Enable/Disable All Permissions"), false,
        [self](bool requested) {
            if (self)
                self->m_state->toggleAll(requested);
        },
        content);
    m_allCard->setFixedHeight(56);
    // Nothing is chosen yet; refresh shows the card once both a role and a policy are.
    m_allCard->hide();
    column->addWidget(m_allCard);

    m_claimsArea = scrollArea(content);
    m_claimsArea->setFixedHeight(claimsHeight);
    column->addWidget(m_claimsArea);
    column->addStretch(1);
    // Sets up an empty grid, so that placeClaims and refresh have one to work with before any
    // claims arrive.
    rebuildClaims();

    // Comes last: the task runs at once up to its first wait and may emit changed, and refresh
    // uses the selects, the card and the claims area without checking them.
    m_state->start();
}

void UsersPermissionsScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Cards are moved only when the column count flips between 1 and 3, not on each resize step.
    const int columns = ViewContextX::isMobile(this) ? 1 : 3;
    if (columns == m_columns)
        return;
    m_columns = columns;
    placeClaims();
}

// The same cards, moved: the keyboard stays on the switch it is on.
void UsersPermissionsScreen::placeClaims()
{
    // There is no grid until rebuildClaims has run once.
    if (!m_claimsGrid)
        return;
    for (ClaimSwitchCard *card : std::as_const(m_claimCards))
        m_claimsGrid->removeWidget(card);
    // Fills row by row. Card 4 goes to row 1, column 1 with three columns, and to row 4, column 0
    // with one.
    for (int i = 0; i < m_claimCards.size(); ++i)
        m_claimsGrid->addWidget(m_claimCards.at(i), i / m_columns, i % m_columns);
    // Runs over all three columns even when one is in use: a grid layout keeps its old columns,
    // and their stretch would go on taking width from the single column.
    for (int c = 0; c < 3; ++c)
        m_claimsGrid->setColumnStretch(c, c < m_columns ? 1 : 0);
}

// Resolves to true only if the Yes button ran its callback before the question closed.
QCoro::Task<bool> UsersPermissionsScreen::confirm(PermissionConfirmation question)
{
    // Shared with the button's callback, which sets it while this coroutine is suspended.
    auto yes = std::make_shared<bool>(false);
    std::optional<TSwatch> color;
    QString icon;
    // Only enabling a single permission sets info; the other questions keep the alert's default
    // colour and icon.
    if (question.info) {
        color = TSwatch(QColor(0x2196F3));
        icon = QStringLiteral("info");
    }
    auto opening = TAlertService::show(ViewContext(this), {QStringLiteral("Yes"), [yes] { *yes = true; }},
                                       question.text, question.title, AlertButton{QStringLiteral("No"), {}}, color,
                                       icon);
    co_await std::move(opening);
    // The question was opened last, so it is taken to be the last open route. With no route there
    // is nothing to wait for and the answer is No.
    const QList<TModalRoute *> routes = TModalService::openRoutes(window());
    if (routes.isEmpty())
        co_return false;
    // Closing the question any other way counts as No.
    co_await routes.last()->closedAwaiter();
    co_return *yes;
}

void UsersPermissionsScreen::refresh()
{
    // A new configuration carries the chosen value too: without one it would clear it.
    const std::optional<QString> roleId = m_state->selectedRole()
                                              ? std::optional<QString>(m_state->selectedRole()->id)
                                              : std::nullopt;
    // The state emits changed for claim flips too, so the select is given a new configuration only
    // when its list or value really differs.
    if (m_state->roles() != m_shownRoles || m_roleSelect->config().value != roleId) {
        m_shownRoles = m_state->roles();
        RoleSelect::Config config = m_roleSelect->config();
        config.items = m_shownRoles;
        config.value = roleId;
        m_roleSelect->setConfig(config);
    }
    // The hint repeats the chosen policy's name, so it has to be compared along with the list and
    // the value.
    const QString hint = m_state->selectedPolicy().value_or(QStringLiteral("Select a policy"));
    if (m_state->policies() != m_shownPolicies || m_policySelect->config().value != m_state->selectedPolicy()
        || m_policySelect->config().hintText != hint) {
        m_shownPolicies = m_state->policies();
        PolicySelect::Config config = m_policySelect->config();
        config.items = m_shownPolicies;
        config.value = m_state->selectedPolicy();
        config.hintText = hint;
        m_policySelect->setConfig(config);
    }
    const bool chosen = m_state->selectedRole() && m_state->selectedPolicy();
    m_allCard->setVisible(chosen);
    // Set on each signal, even if the state's flag has not changed: after a No the card must
    // return to the old position.
    m_allCard->setOn(m_state->allPermissionsEnabled());
    if (m_state->claims() == m_shownClaims)
        return;
    // The same claims with other flags move their switches in place: a card made anew
    // would take the keyboard's place with it, and a switch turned with Space would leave
    // the keyboard nowhere once its question is answered.
    const QList<RoleClaimViewModel> &claims = m_state->claims();
    // Compares type and value but not the selected flag. The size check has to come first, because
    // std::equal reads as many shown claims as there are new ones.
    const bool sameClaims = claims.size() == m_shownClaims.size()
                            && std::equal(claims.cbegin(), claims.cend(), m_shownClaims.cbegin(),
                                          [](const RoleClaimViewModel &a, const RoleClaimViewModel &b) {
                                              return a.type == b.type && a.value == b.value;
                                          });
    if (!sameClaims || !m_claimsBuilt) {
        rebuildClaims();
        return;
    }
    // From here the claims match the cards one to one, as rebuildClaims appended the cards in
    // claim order.
    m_shownClaims = claims;
    for (int i = 0; i < claims.size(); ++i)
        m_claimCards.at(i)->setOn(claims.at(i).selected);
}

// Builds a new grid with one card per claim and swaps it into the scroll area. Old cards belong to
// the old grid and go with it, so the list of card pointers is emptied first.
void UsersPermissionsScreen::rebuildClaims()
{
    m_shownClaims = m_state->claims();
    m_claimCards.clear();
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->setAlignment(Qt::AlignTop);
    QPointer<UsersPermissionsScreen> self(this);
    for (int i = 0; i < m_shownClaims.size(); ++i) {
        const RoleClaimViewModel &claim = m_shownClaims.at(i);
        // The callback knows its claim by index alone. That holds because refresh makes new cards
        // whenever the order, number or identity of the claims changes.
        auto *card = new ClaimSwitchCard(
            claim.label(), claim.selected,
            [self, i](bool requested) {
                if (self)
                    self->m_state->toggleClaim(i, requested);
            },
            grid);
        card->setFixedHeight(claimHeight);
        m_claimCards.append(card);
    }
    m_claimsGrid = layout;
    // Cards get their cells here, from the current column count, so a rebuild on a narrow window
    // starts with one column.
    placeClaims();
    // Replaces the old grid, whose cards may still be running a tap.
    if (QWidget *old = m_claimsArea->takeWidget())
        old->deleteLater();
    // takeWidget has to come before this: setWidget deletes a widget still in the area at once,
    // while deleteLater waits for the event loop.
    m_claimsArea->setWidget(grid);
    grid->setAutoFillBackground(false);
    m_claimsBuilt = true;
}
