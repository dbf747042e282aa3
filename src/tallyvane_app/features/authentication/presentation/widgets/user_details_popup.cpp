#include "features/authentication/presentation/widgets/user_details_popup.h"

#include "features/authentication/presentation/controllers/user_controller.h"
#include "features/authentication/presentation/widgets/user_details_body.h"
#include "features/route/app_router.h"
#include "injection_container.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QPointer>

QCoro::Task<> showUserDetails(QWidget *context)
{
    QPointer<QWidget> origin(context);
    const auto controller = sl().get<UserController>();
    const std::optional<UserViewModel> user = co_await controller->getUser(ViewContext(origin.data()));
    if (!user) {
        TToastService::error(ViewContext(origin.data()), QStringLiteral("Failed to load user details"),
                             QStringLiteral("Error"));
        co_return;
    }
    UserDetailsBody::State state;
    state.user = *user;
    state.companyRoute = companyRoute();
    state.timesFolder = co_await DatDownloadLocationService::getSavedPath(DatDownloadType::times);
    state.stockFolder = co_await DatDownloadLocationService::getSavedPath(DatDownloadType::stock);

    TModalOptions options;
    options.title = QStringLiteral("User Profile");
    options.width = 560;
    options.showCloseButton = true;
    options.persistent = false;
    co_await TModalService::show<bool>(
        ViewContext(origin.data()),
        [state](const TModalContext<bool> &handle) -> QWidget * {
            return new UserDetailsBody(state, [handle] { handle.close(); });
        },
        options);
}
