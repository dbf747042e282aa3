#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcToast, "qo.toast")

namespace {
TToastService::Observer &observerRef()
{
    static TToastService::Observer observer;
    return observer;
}
} // namespace

void TToastService::success(const ViewContext &context, const QString &message,
                            const std::optional<QString> &title)
{
    show(context, {TToastKind::success, message, title});
}

void TToastService::error(const ViewContext &context, const QString &message,
                          const std::optional<QString> &title)
{
    show(context, {TToastKind::error, message, title});
}

void TToastService::warning(const ViewContext &context, const QString &message,
                            const std::optional<QString> &title)
{
    show(context, {TToastKind::warning, message, title});
}

void TToastService::setObserver(Observer observer)
{
    observerRef() = std::move(observer);
}

void TToastService::show(const ViewContext &context, TToastRecord record)
{
    if (auto &observer = observerRef())
        observer(context, record);
    // Until the toast card exists the message goes to the console only.
    qCInfo(lcToast).noquote() << record.title.value_or(QString()) << record.message;
}
