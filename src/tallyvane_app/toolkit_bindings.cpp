#include "toolkit_bindings.h"

#include "core/utils/dat_download_location_service.h"
#include "core/utils/toast_sink.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>

namespace {
void showToast(const ViewContext &context, const TToastRecord &toast)
{
    switch (toast.kind) {
    case TToastKind::success: TToastService::success(context, toast.message, toast.title); return;
    case TToastKind::error: TToastService::error(context, toast.message, toast.title); return;
    case TToastKind::warning: TToastService::warning(context, toast.message, toast.title); return;
    }
}

QCoro::Task<std::optional<QString>> pickSystemDirectory(QString title)
{
    QPointer<QWidget> window = QApplication::activeWindow();
    const QString chosen = QFileDialog::getExistingDirectory(window, title);
    // Closed, the dialog leaves no window active unless the system hands the activation
    // back (it does not without a window manager), and keys then reach nothing.
    if (window && window->isVisible() && !window->isActiveWindow())
        window->activateWindow();
    if (chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen;
}
} // namespace

void bindToolkit()
{
    ToastSink::bind(showToast);
    DatDownloadLocationService::setDirectoryPicker(pickSystemDirectory);
}
