/*
 * Wires the accounts table to its data and actions. The list controller loads rows through
 * UsersController, while UsersRowActions carries out create, update, delete, lock and password
 * changes; the table reaches both through callbacks in its configuration. Those callbacks hold a
 * guarded pointer to the page and check it again after waiting, since the page can close while a
 * request runs. The lock switch is handled outside the table's own actions: its result is written
 * into the list and then shown on the switch.
 */
#include "features/users/presentation/screens/users_screen.h"

#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/users/presentation/controllers/users_controller.h"
#include "features/users/presentation/forms/reset_password_form.h"
#include "features/users/presentation/forms/users_form.h"
#include "injection_container.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/form/t_form_service.h"
#include "qo_widgets/widgets/switch/t_switch.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {
using Row = UsersViewModel;
using Header = TTableHeader<Row, QString>;

// Builds a text column by wrapping the getter's string in the QVariant that the table header
// expects.
Header column(const QString &title, std::function<QString(const Row &)> text)
{
    Header h;
    h.title = title;
    h.value = [text](const Row &row) { return QVariant(text(row)); };
    return h;
}

QString textOf(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

// Sets what a switch shows once the tap that moved it has been handled: a switch must
// not be reconfigured from inside its own change callback.
void showLock(const QPointer<TSwitch> &lock, bool on)
{
    if (!lock)
        return;
    // The switch is the timer's context, so the call lapses if the switch is deleted before the
    // event loop gets to it.
    QTimer::singleShot(0, lock.data(), [lock, on] {
        if (!lock)
            return;
        TSwitch::Config config = lock->config();
        config.value = on;
        lock->setConfig(config);
    });
}
} // namespace

// m_actions is built from m_controller and m_local, so those two must stay declared before it in
// the class.
UsersScreen::UsersScreen(QWidget *parent)
    : QWidget(parent),
      m_controller(sl().get<UsersController>()),
      m_local(sl().get<AuthenticationLocalDataSource>()),
      m_actions(m_controller, m_local)
{
    // Captured by value in the loader and the create form, which thus share ownership of the
    // controller and do not reach it through the page.
    const auto controller = m_controller;
    const ViewContext ctx(this);
    // Accounts without an id all get the same empty key, so the list cannot tell them apart.
    const auto key = [](const Row &row) { return row.id.value_or(QString()); };
    m_listController = std::make_unique<ListController>(
        key, [controller, ctx](TLoadOptions options) { return controller->loadMore(options, ctx); });
    // Accounts have no archive: its list is empty and asks nothing.
    m_archiveController = std::make_unique<ListController>(key, [](TLoadOptions) -> QCoro::Task<TLoadResult<Row>> {
        co_return TLoadResult<Row>{{}, 0};
    });

    QPointer<UsersScreen> self(this);
    Header locked;
    locked.title = QStringLiteral("Locked");
    locked.alignment = Qt::AlignCenter;
    locked.builder = [self](const TListItem<Row, QString> &item, int, QWidget *parent) -> QWidget * {
        return self ? self->lockSwitch(item.data(), parent) : nullptr;
    };

    Table::Config config;
    config.headers = {
        column(QStringLiteral("Name"), [](const Row &r) { return r.fullName(); }),
        column(QStringLiteral("Username"), [](const Row &r) { return textOf(r.userName); }),
        column(QStringLiteral("Email"), [](const Row &r) { return textOf(r.email); }),
        column(QStringLiteral("Phone Number"), [](const Row &r) { return textOf(r.phoneNumber); }),
        locked,
    };
    config.controller = m_listController.get();
    config.archiveController = m_archiveController.get();
    // The create form is given the controller; the edit form gets the row to start from and no
    // controller.
    config.createForm = [self, controller] {
        return std::make_unique<UsersForm>(ViewContext(self.data()), false, std::nullopt, controller);
    };
    config.editForm = [self](const Row &row) {
        return std::make_unique<UsersForm>(ViewContext(self.data()), true, row);
    };
    config.onCreate = [self](UsersForm &form) -> QCoro::Task<std::optional<Row>> {
        if (!self)
            co_return std::nullopt;
        auto task = self->m_actions.create(form.values(), ViewContext(self.data()));
        // If the page closes during the request, the table is told nothing was created, even if
        // the account was.
        std::optional<Row> created = co_await std::move(task);
        co_return self ? created : std::nullopt;
    };
    config.onUpdate = [self](const Row &row, UsersForm &form) -> QCoro::Task<std::optional<Row>> {
        if (!self)
            co_return std::nullopt;
        auto task = self->m_actions.update(row, form.values(), ViewContext(self.data()));
        std::optional<Row> updated = co_await std::move(task);
        co_return self ? updated : std::nullopt;
    };
    // The table's archive step is a deletion here, as archiveDeletes below tells it. True is
    // returned only if the deletion succeeded and the page is still there.
    config.onArchive = [self](const Row &row) -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        auto task = self->m_actions.archive(row, ViewContext(self.data()));
        const bool deleted = co_await std::move(task);
        co_return deleted &&self;
    };

    const auto local = m_local;
    // Makes a check that ignores the row and looks the claim up each time it is called, so it
    // follows the permissions held at that moment.
    const auto holds = [local](QString claim) {
        return [local, claim](const Row &) -> QCoro::Task<bool> { co_return local->hasPermission(claim); };
    };
    config.config.canView = holds(UsersRowActions::viewClaim);
    config.config.canEdit = holds(UsersRowActions::modifyClaim);
    config.config.tabs = QList<TTab>{{0, QStringLiteral("Active")}};
    config.config.archiveDeletes = true;
    TCrudCustomAction<Row> reset;
    reset.label = QStringLiteral("Change Password");
    reset.icon = QStringLiteral("password");
    reset.color = TSwatch(QColor(0xFF9800));
    // Resetting a password needs the same claim as editing.
    reset.permission = holds(UsersRowActions::modifyClaim);
    reset.onPressed = [self](const Row &row) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto task = self->changePassword(row);
        co_await std::move(task);
    };
    config.config.customActions = {reset};

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The table gets bare pointers to both list controllers, so they must outlive it; the
    // destructor sees to that order.
    m_table = new Table(std::move(config), this);
    layout->addWidget(m_table);
}

// Left to Qt, the table would be deleted as a child in the QWidget destructor, after the members
// it points to are gone.
UsersScreen::~UsersScreen()
{
    delete m_table; // the tables go before the lists they show
    m_table = nullptr;
    m_listController->dispose();
    m_archiveController->dispose();
}

QWidget *UsersScreen::lockSwitch(const Row &row, QWidget *parent)
{
    TSwitch::Config config;
    config.size = TInputSize::sm;
    config.value = row.isLockoutEnabled;
    config.label = QStringLiteral("Locked");
    // Asked when the cell is built; the tap asks again.
    config.disabled = !m_actions.canModify() || m_actions.isOwnAccount(row);
    // Made first without a callback, because the callback needs a guarded pointer to the switch
    // itself. The second setConfig then adds it.
    auto *lock = new TSwitch(config, parent);
    QPointer<TSwitch> guard(lock);
    QPointer<UsersScreen> self(this);
    // The new switch value is ignored: lockTapped works from the row as it was when the cell was
    // built.
    config.onValueChanged = [self, guard, row](const std::optional<bool> &) {
        if (self)
            self->lockTapped(row, guard);
    };
    lock->setConfig(config);
    return lock;
}

// Starts the lock change and returns without waiting; the switch is corrected when the answer
// comes.
void UsersScreen::lockTapped(const Row &row, QPointer<TSwitch> lock)
{
    const QString id = row.id.value_or(QString());
    // A row without an id cannot be matched to a running change, so it goes straight on to
    // toggleLock.
    if (!id.isEmpty() && m_controller->isChangingLock(id)) {
        // A second tap while the first runs: the switch keeps showing the change under way.
        showLock(lock, !row.isLockoutEnabled);
        return;
    }
    QPointer<UsersScreen> self(this);
    // The lambda captures nothing and takes its data as parameters, which are copied into the
    // coroutine's frame. Captures would live in the temporary lambda and be gone once this
    // function returns at the first wait.
    [](QPointer<UsersScreen> self, Row row, QPointer<TSwitch> lock) -> QCoro::Task<> {
        auto task = self->m_actions.toggleLock(row, ViewContext(self.data()));
        const std::optional<Row> changed = co_await std::move(task);
        if (!self)
            co_return;
        if (changed) {
            // The list is updated before the switch. Should the update do away with this switch,
            // the guarded pointer turns showLock into a no-op.
            self->m_listController->updateItemByKey(changed->id.value_or(QString()), *changed);
            showLock(lock, changed->isLockoutEnabled);
        } else {
            // Refused, failed or not allowed: the switch shows the row as it is.
            showLock(lock, row.isLockoutEnabled);
        }
    }(self, row, std::move(lock));
}

// Hands m_actions a function that opens the dialog. That function is called with the token, the
// user name and a send callback, so this page never fetches the token itself.
QCoro::Task<> UsersScreen::changePassword(Row row)
{
    QPointer<UsersScreen> self(this);
    // The form, and the password and token it holds, live only while its dialog is open.
    UsersRowActions::ResetDialog dialog = [self](QString token, QString userName,
                                                 UsersRowActions::SendReset send) -> QCoro::Task<> {
        if (!self)
            co_return;
        // Lives in the coroutine's frame, and the dialog is given its address. The wait below must
        // therefore finish before the form is disposed of and destroyed.
        ResetPasswordForm form(std::move(token), std::move(userName));
        TFormService::Submit<ResetPasswordForm> submit = [send](ResetPasswordForm &shown) {
            return send(shown.values());
        };
        auto showing = TFormService::show(ViewContext(self.data()), &form, std::move(submit));
        co_await std::move(showing);
        form.dispose();
    };
    auto task = m_actions.changePassword(std::move(row), std::move(dialog), ViewContext(this));
    co_await std::move(task);
}
