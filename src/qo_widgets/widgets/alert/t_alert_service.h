#pragma once

#include "qo_widgets/base/view_context.h"
#include "qo_widgets/widgets/alert/t_alert.h"

#include <QCoroTask>

#include <functional>
#include <optional>

// Confirmation alerts. A button's press closes the alert first and then runs its
// callback; a press outside or Escape closes it without running anything.
class TAlertService
{
public:
    // Completes as soon as the alert is open; the answer arrives through the callbacks.
    static QCoro::Task<> show(ViewContext context, AlertButton confirmButton, TAlertContent content, QString title,
                              std::optional<AlertButton> closeButton = std::nullopt,
                              std::optional<TSwatch> color = std::nullopt, QString icon = QString());

    static void confirmDelete(const ViewContext &context, std::function<void()> onConfirm);
    static void confirmRestore(const ViewContext &context, std::function<void()> onConfirm);
    static void confirmArchive(const ViewContext &context, std::function<void()> onConfirm);

    // The alert open in a window now (the newest), or nullptr.
    static TAlert *shownAlert(QWidget *window);
};
