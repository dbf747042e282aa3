#pragma once

#include "qo_widgets/base/view_context.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/modal/t_modal_context.h"
#include "qo_widgets/widgets/modal/t_modal_route.h"

#include <QCoroTask>

#include <functional>
#include <optional>

struct TModalOptions
{
    bool fullscreen = false;
    bool persistent = false;
    std::optional<bool> showCloseButton;
    std::optional<QString> title;
    std::optional<double> width;
};

// Modal dialogs in the calling screen's window (the main window when that screen is
// gone). No instances.
class TModalService
{
public:
    template<typename T>
    using Builder = std::function<QWidget *(const TModalContext<T> &)>;

    // Opens the dialog and completes with the value given to TModalContext::close, or
    // nothing when it was closed another way (or there was no window to show it in).
    template<typename T>
    static QCoro::Task<std::optional<T>> show(ViewContext context, Builder<T> builder, TModalOptions options = {},
                                              Builder<T> footer = {})
    {
        TModalRoute *route = open(context, options);
        if (!route)
            co_return std::nullopt;
        const TModalContext<T> handle(route, route->modal()->box());
        route->modal()->setBody(builder ? builder(handle) : nullptr);
        if (footer)
            route->modal()->setFooter(footer(handle));
        route->modal()->focusFirstControl();
        const std::optional<std::any> result = co_await route->closedAwaiter();
        if (!result)
            co_return std::nullopt;
        if (const T *value = std::any_cast<T>(&*result))
            co_return *value;
        co_return std::nullopt;
    }

    // The dialog and its route without content; nullptr without a window.
    static TModalRoute *open(const ViewContext &context, const TModalOptions &options);
    // The routes open in a window now, oldest first.
    static QList<TModalRoute *> openRoutes(QWidget *window);
};
