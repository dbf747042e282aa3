/*
 * Gathers what the profile popup shows, then opens it: the user first, then the company route and
 * the two saved export folders, each awaited in turn. A user that cannot be loaded ends the run
 * before any folder is read. The collected state is handed to the popup's body as one value, and
 * the coroutine finishes after the awaited modal call.
 */
#include "features/authentication/presentation/widgets/user_details_popup.h"

#include "features/authentication/presentation/controllers/user_controller.h"
#include "features/authentication/presentation/services/company_route.h"
#include "features/authentication/presentation/widgets/user_details_body.h"
#include "injection_container.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QPointer>

QCoro::Task<> showUserDetails(QWidget *context)
{
    // The widget can be destroyed while the coroutine is suspended; the QPointer then reads as
    // null instead of dangling.
    QPointer<QWidget> origin(context);
    const auto controller = sl().get<UserController>();
    // Tasks are named before they are awaited: g++ 12 mishandles temporaries in co_await.
    const ViewContext viewContext(origin.data());
    auto load = controller->getUser(viewContext);
    const std::optional<UserViewModel> user = co_await load;
    if (!user) {
        TToastService::error(viewContext, QStringLiteral("Failed to load user details"), QStringLiteral("Error"));
        co_return;
    }
    UserDetailsBody::State state;
    state.user = *user;
    state.companyRoute = companyRoute();
    auto times = DatDownloadLocationService::getSavedPath(DatDownloadType::times);
    state.timesFolder = co_await times;
    auto stock = DatDownloadLocationService::getSavedPath(DatDownloadType::stock);
    state.stockFolder = co_await stock;

    TModalOptions options;
    options.title = QStringLiteral("User Profile");
    options.width = 560;
    options.showCloseButton = true;
    options.persistent = false;
    // State and handle are captured by value, so neither the body nor its close callback refers to
    // this function's locals.
    const TModalService::Builder<bool> body = [state](const TModalContext<bool> &handle) -> QWidget * {
        return new UserDetailsBody(state, [handle] { handle.close(); });
    };
    auto shown = TModalService::show<bool>(ViewContext(origin.data()), body, options);
    co_await shown;
}
