/*
 * Opens an alert inside a new modal route and wires both buttons so that each closes the route
 * before its own callback runs. Nothing in show is awaited, so it runs to its end within the call,
 * and the three confirm helpers can drop the returned task. They differ only in wording, icon and
 * swatch. shownAlert finds an alert again by searching the open routes.
 */
#include "qo_widgets/widgets/alert/t_alert_service.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"

QCoro::Task<> TAlertService::show(ViewContext context, AlertButton confirmButton, TAlertContent content,
                                  QString title, std::optional<AlertButton> closeButton,
                                  std::optional<TSwatch> color, QString icon)
{
    TModalRoute *route = TModalService::open(context, {});
    if (!route) {
        // Nowhere to ask: a widget given as content is not ours to keep.
        if (auto *const *widget = std::get_if<QWidget *>(&content); widget && *widget)
            (*widget)->deleteLater();
        co_return;
    }
    // Each button closure holds a copy of this pointer. It turns null when the route is destroyed,
    // so a late press skips the close and still runs its callback.
    QPointer<TModalRoute> guard(route);
    TAlert::Config config;
    // The content is moved only here, past the early return that still needs it.
    config.content = std::move(content);
    config.title = std::move(title);
    config.icon = std::move(icon);
    config.color = std::move(color);
    // Close first, then run the callback.
    config.confirmButton = {confirmButton.label, [guard, cb = confirmButton.onPressed] {
                                if (guard)
                                    guard->close();
                                if (cb)
                                    cb();
                            }};
    // Without a close button the label falls back to Cancel and the callback is empty, so a press
    // merely closes the route.
    config.cancelButton = {closeButton ? closeButton->label : QStringLiteral("Cancel"),
                           [guard, cb = closeButton ? closeButton->onPressed : std::function<void()>()] {
                               if (guard)
                                   guard->close();
                               if (cb)
                                   cb();
                           }};
    // The modal's box is the parent from the start because the alert's constructor reads its theme
    // through the parent.
    auto *alert = new TAlert(config, route->modal()->box());
    route->modal()->setBody(alert);
    // Return on an alert that just opened must not confirm what it asks about.
    alert->cancelButton()->setFocus(Qt::TabFocusReason);
    co_return;
}

void TAlertService::confirmDelete(const ViewContext &context, std::function<void()> onConfirm)
{
    // The danger swatch colours both the icon and the confirm button.
    const auto &theme = ViewContextX::theme(context.target());
    show(context, {QStringLiteral("Delete"), std::move(onConfirm)},
         QStringLiteral("Do you really want to delete this item?"), QStringLiteral("Are you sure?"), std::nullopt,
         theme.danger, QStringLiteral("delete_forever_rounded"));
}

void TAlertService::confirmRestore(const ViewContext &context, std::function<void()> onConfirm)
{
    // Restoring takes the info swatch, where deleting and archiving take danger.
    const auto &theme = ViewContextX::theme(context.target());
    show(context, {QStringLiteral("Restore"), std::move(onConfirm)},
         QStringLiteral("Do you really want to restore this item?"), QStringLiteral("Are you sure?"), std::nullopt,
         theme.info, QStringLiteral("unarchive_rounded"));
}

void TAlertService::confirmArchive(const ViewContext &context, std::function<void()> onConfirm)
{
    const auto &theme = ViewContextX::theme(context.target());
    show(context, {QStringLiteral("Archive"), std::move(onConfirm)},
         QStringLiteral("Do you really want to archive this item?"), QStringLiteral("Are you sure?"), std::nullopt,
         theme.danger, QStringLiteral("archive_rounded"));
}

TAlert *TAlertService::shownAlert(QWidget *window)
{
    // The search runs from the end of the list: with alerts in the first and second of three
    // routes, the second one's is returned. Routes without a modal, or whose modal holds no alert,
    // are passed over.
    const auto routes = TModalService::openRoutes(window);
    for (auto it = routes.rbegin(); it != routes.rend(); ++it)
        if ((*it)->modal())
            if (auto *alert = (*it)->modal()->findChild<TAlert *>())
                return alert;
    return nullptr;
}
