/*
 * Shows the user's details, the two download folders and the account actions, all built from
 * m_state. An action that changes something updates m_state and calls rebuild(), which replaces
 * the whole content, so no widget is patched in place. The actions are coroutines that wait for
 * dialogs, and the popup may be gone when they resume; those that touch members afterwards check a
 * QPointer first. A password change ends the session, and opening the company page closes the
 * popup before it navigates.
 */
#include "features/authentication/presentation/widgets/user_details_body.h"

#include "features/authentication/presentation/controllers/user_controller.h"
#include "features/authentication/presentation/forms/change_password_form.h"
#include "features/authentication/presentation/forms/update_user_form.h"
#include "features/authentication/presentation/services/login_service.h"
#include "injection_container.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/form/t_form_service.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// The text is fixed to plain because Qt labels otherwise detect markup: a first name typed as
// <b>Ann</b> is shown with its tags.
QLabel *text(const QString &value, double size, QFont::Weight weight, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(ViewContextX::font(parent, size, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

TButton *outlineButton(const QString &label, const QString &icon, std::function<void()> onTap, QWidget *parent)
{
    TButtonConfig config;
    config.type = TButtonType::outline;
    config.text = label;
    config.icon = icon;
    // This QColor constructor ignores the alpha byte, so the six-digit value is opaque.
    config.color = QColor(0x2196F3);
    config.size = TButtonSize::lg().copyWith(std::nullopt, std::nullopt, TButtonSize::infinity);
    config.onTap = std::move(onTap);
    auto *button = new TButton(config, parent);
    // The visible label doubles as the object name, so rewording a button also changes what
    // findChild() has to look for.
    button->setObjectName(label);
    return button;
}
} // namespace

UserDetailsBody::UserDetailsBody(State state, std::function<void()> closePopup, QWidget *parent)
    : QWidget(parent), m_state(std::move(state)), m_closePopup(std::move(closePopup))
{
    setObjectName(QStringLiteral("userDetails"));
    // The layout must exist before rebuild(), which adds the new content to it.
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(24, 24, 24, 24);
    rebuild();
}

// The row is created without a parent and belongs to the caller until it is added to a layout,
// which reparents it. A missing value and an empty one both show as "N/A".
QWidget *UserDetailsBody::detailRow(const QString &label, const std::optional<QString> &value)
{
    auto *row = new QWidget;
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    column->addWidget(text(label, 14, QFont::Medium, scheme.onSurface, row));
    auto *shown = text(value && !value->isEmpty() ? *value : QStringLiteral("N/A"), 16, QFont::Normal,
                       QColor(0x9E9E9E), row);
    shown->setObjectName(label);
    column->addWidget(shown);
    return row;
}

QWidget *UserDetailsBody::folderField(const QString &label, DatDownloadType type, const QString &folder)
{
    TTextField::Config config;
    config.label = label;
    config.readOnly = true;
    config.labelPosition = TLabelPosition::aboveField;
    config.hintText = QStringLiteral("Not set — choose a folder");
    config.value = folder;
    // The closures below are handed over to the field and its button, so they hold a guarded
    // pointer and a click does nothing once this widget is gone.
    QPointer<UserDetailsBody> self(this);
    config.postWidget = [self, type, label](QWidget *parent) -> QWidget * {
        TButtonConfig browse;
        browse.type = TButtonType::icon;
        browse.icon = QStringLiteral("folder_open");
        browse.tooltip = QStringLiteral("Browse");
        // The task that browse() returns is not kept. A QCoro coroutine starts at once and runs on
        // without its Task object.
        browse.onTap = [self, type, label] {
            if (self)
                self->browse(type, label);
        };
        auto *button = new TButton(browse, parent);
        button->setObjectName(QStringLiteral("browse ") + label);
        return button;
    };
    auto *field = new TTextField(config);
    field->setObjectName(label);
    return field;
}

void UserDetailsBody::rebuild()
{
    // Deletion waits for the event loop because a rebuild can follow from a click on a button
    // inside the old content, which must not vanish while its own handler is still on the stack.
    // The first call has nothing to delete.
    if (m_content)
        m_content->deleteLater();
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *details = new QWidget(m_content);
    auto *rows = new QVBoxLayout(details);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(5);
    const UserViewModel &user = m_state.user;
    rows->addWidget(detailRow(QStringLiteral("First Name"), user.firstName));
    rows->addWidget(detailRow(QStringLiteral("Last Name"), user.lastName));
    rows->addWidget(detailRow(QStringLiteral("Username"), user.userName));
    rows->addWidget(detailRow(QStringLiteral("Email"), user.email));
    rows->addWidget(detailRow(QStringLiteral("Phone"), user.phoneNumber));
    column->addWidget(details);

    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    column->addWidget(text(QStringLiteral("Download folders"), 15, QFont::DemiBold, scheme.onSurface, m_content));
    column->addWidget(text(QStringLiteral("Used when sending Processing Times / Stocks (.dat files)."), 12,
                           QFont::Normal, QColor(0x9E9E9E), m_content));
    column->addWidget(
        folderField(QStringLiteral("Times upload.dat folder"), DatDownloadType::times, m_state.timesFolder));
    column->addWidget(
        folderField(QStringLiteral("Stock upload_stock.dat folder"), DatDownloadType::stock, m_state.stockFolder));

    // Both buttons get stretch 1 and so share the width equally. Their handlers may capture this
    // directly, because the buttons are descendants of this widget and are destroyed with it.
    auto *pair = new QHBoxLayout;
    pair->setSpacing(16);
    pair->addWidget(
        outlineButton(
            QStringLiteral("Edit Profile"), QStringLiteral("edit"), [this] { editProfile(); }, m_content),
        1);
    pair->addWidget(outlineButton(
                        QStringLiteral("Change Password"), QStringLiteral("lock_outline"),
                        [this] { changePassword(); }, m_content),
                    1);
    column->addLayout(pair);
    column->addWidget(outlineButton(
        QStringLiteral("Company"), QStringLiteral("warehouse"), [this] { openCompany(); }, m_content));
    m_layout->addWidget(m_content);
}

// The label is taken by value so that the coroutine has its own copy: the closure that passed it
// belongs to a button which a rebuild can delete during the wait.
QCoro::Task<> UserDetailsBody::browse(DatDownloadType type, QString label)
{
    QPointer<UserDetailsBody> self(this);
    // Tasks are named before they are awaited: g++ 12 mishandles temporaries in co_await.
    const QString title = QStringLiteral("Select ") + label;
    auto pick = DatDownloadLocationService::pickDirectory(title);
    const std::optional<QString> folder = co_await pick;
    // No folder means that none was chosen, and the stored path stays as it was.
    if (!folder)
        co_return;
    auto store = DatDownloadLocationService::setSavedPath(type, *folder);
    co_await store;
    // The service stores the folder trimmed: show what it kept.
    auto read = DatDownloadLocationService::getSavedPath(type);
    const QString saved = co_await read;
    // Up to here no member has been used. If the popup was closed in the meantime the folder is
    // still saved, and only the display is skipped.
    if (!self)
        co_return;
    (type == DatDownloadType::times ? m_state.timesFolder : m_state.stockFolder) = saved;
    rebuild();
    TToastService::success(ViewContext(this), QStringLiteral("Download folder saved."));
}

// The form is a local of this coroutine and stays alive across the waits, so the pointer that
// show() gives back must not be kept beyond it.
QCoro::Task<> UserDetailsBody::editProfile()
{
    QPointer<UserDetailsBody> self(this);
    UpdateUserForm form(m_state.user);
    const ViewContext context(this);
    const auto controller = sl().get<UserController>();
    // Saved from the open dialog: a refused save keeps it with what was typed.
    const auto updated = std::make_shared<std::optional<UserViewModel>>();
    // Submit can only answer yes or no, so the updated user travels through the shared optional.
    // The closure owns a share of it and a snapshot of the user taken as the dialog opens, so it
    // reads no member of the popup while it runs.
    TFormService::Submit<UpdateUserForm> submit = [updated, controller, current = m_state.user,
                                                   context](UpdateUserForm &shown) -> QCoro::Task<bool> {
        auto update = controller->updateUser(current, shown.values(), context);
        *updated = co_await update;
        // False keeps the dialog open for another try, and the optional is then empty again, as
        // the failed update has just been assigned to it.
        co_return updated->has_value();
    };
    auto show = TFormService::show(context, &form, std::move(submit));
    UpdateUserForm *saved = co_await show;
    // This covers a dialog closed without saving, a save that gave no user, and a popup that has
    // gone. In the last case the update stands and there is just nothing left to redraw.
    if (!saved || !updated->has_value() || !self)
        co_return;
    m_state.user = **updated;
    rebuild();
}

// No QPointer is needed here because nothing after the first wait uses a member: the service comes
// from the container and the context from the main window. Code added below that touches this
// widget would need the check that editProfile() makes.
QCoro::Task<> UserDetailsBody::changePassword()
{
    ChangePasswordForm form;
    const ViewContext context(this);
    const auto controller = sl().get<UserController>();
    // Sent from the open dialog: a wrong current password keeps it with what was typed.
    TFormService::Submit<ChangePasswordForm> submit = [controller,
                                                       context](ChangePasswordForm &shown) -> QCoro::Task<bool> {
        auto change = controller->changePassword(shown.values(), context);
        const std::optional<QString> changed = co_await change;
        // Only the presence of a result counts here; its text is not used.
        co_return changed.has_value();
    };
    auto show = TFormService::show(context, &form, std::move(submit));
    ChangePasswordForm *saved = co_await show;
    if (!saved)
        co_return;
    // The change ended this sign-in at the service (every token of the old password is
    // refused): sign in again with the new one now rather than at the next refusal.
    sl().get<LoginService>()->endSession(ViewContext(ViewContext::mainWindow()),
                                         QStringLiteral("Sign in again with your new password."));
}

void UserDetailsBody::openCompany()
{
    // The route is copied first because closing the popup may destroy this object, and m_state
    // with it. After the callback only the local copy is used.
    const QString target = m_state.companyRoute;
    if (m_closePopup)
        m_closePopup();
    if (TRouter *router = TRouter::instance())
        router->go(target);
}
