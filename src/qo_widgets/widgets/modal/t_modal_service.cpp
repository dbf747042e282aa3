/*
 * Builds an empty dialog for the calling screen's window, ties it to a route and puts it on the
 * window's overlay layer. The show template calls open first and then fills in the body and
 * footer. No list of dialogs is kept: each route is a direct child of its window under a fixed
 * object name, and openRoutes finds it by that name.
 */
#include "qo_widgets/widgets/modal/t_modal_service.h"

#include "qo_widgets/widgets/modal/t_focus_return.h"
#include "qo_widgets/widgets/overlay/t_overlay_layer.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcModal, "qo.modal")

TModalRoute *TModalService::open(const ViewContext &context, const TModalOptions &options)
{
    QWidget *window = context.target();
    if (!window) {
        qCInfo(lcModal) << "Dialog dropped: no window to show it in";
        return nullptr;
    }
    auto *route = new TModalRoute(window);
    route->setObjectName(QStringLiteral("qo_modal_route"));
    TModal::Config config;
    config.persistent = options.persistent;
    config.width = options.width;
    config.title = options.title;
    config.showCloseButton = options.showCloseButton;
    config.fullscreen = options.fullscreen;
    // The dialog's close callback can be called after the route is gone, so it holds a guarded
    // pointer and then does nothing.
    QPointer<TModalRoute> guard(route);
    auto *modal = new TModal(
        config,
        [guard] {
            if (guard)
                guard->close();
        },
        window);
    route->setModal(modal);
    // Taken before the dialog takes the keyboard: the control it goes back to on closing.
    route->setFocusReturn(new TFocusReturn(window));
    TOverlayLayer::of(window)->add(modal);
    modal->relayout();
    modal->setFocus();
    return route;
}

QList<TModalRoute *> TModalService::openRoutes(QWidget *window)
{
    QList<TModalRoute *> out;
    if (!window)
        return out;
    for (auto *route :
         window->findChildren<TModalRoute *>(QStringLiteral("qo_modal_route"), Qt::FindDirectChildrenOnly))
        if (!route->isClosed())
            out.append(route);
    return out;
}
