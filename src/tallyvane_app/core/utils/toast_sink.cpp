/*
 * Builds a toast record of the asked kind and passes it to the one handler the process shares. The
 * handler is read at each toast, so bind() takes effect from the next one on, and binding an empty
 * handler brings back the fallback of observer and log.
 */
#include "core/utils/toast_sink.h"

#include <QLoggingCategory>

#include <utility>

Q_LOGGING_CATEGORY(lcToastSink, "tallyvane.toast")

namespace {
ToastSink::Handler &handlerRef()
{
    // Made on first use, so bind() works even when called while other statics are still being
    // initialised.
    static ToastSink::Handler handler;
    return handler;
}
} // namespace

void ToastSink::bind(Handler handler)
{
    handlerRef() = std::move(handler);
}

void ToastSink::success(const ViewContext &context, const QString &message, const std::optional<QString> &title)
{
    show(context, {TToastKind::success, message, title});
}

void ToastSink::error(const ViewContext &context, const QString &message, const std::optional<QString> &title)
{
    show(context, {TToastKind::error, message, title});
}

void ToastSink::warning(const ViewContext &context, const QString &message, const std::optional<QString> &title)
{
    show(context, {TToastKind::warning, message, title});
}

void ToastSink::show(const ViewContext &context, const TToastRecord &toast)
{
    if (const auto &handler = handlerRef()) {
        handler(context, toast);
        return;
    }
    TToastObserver::notify(context, toast);
    qCInfo(lcToastSink).noquote() << "Toast with nothing to show it:" << toast.title.value_or(QString())
                                  << toast.message;
}
