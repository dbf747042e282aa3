#pragma once

#include "qo_widgets/base/t_toast_observer.h"
#include "qo_widgets/base/t_toast_record.h"
#include "qo_widgets/base/view_context.h"

#include <QString>

#include <functional>
#include <optional>

// The toasts of the logic. The logic knows no controls: the application hands every toast
// to the toolkit's toast service (bound at start-up). With nothing bound (headless tests)
// a toast goes to the toolkit's test seam, TToastObserver, and is logged.
class ToastSink
{
public:
    using Handler = std::function<void(const ViewContext &, const TToastRecord &)>;
    static void bind(Handler handler);

    static void success(const ViewContext &context, const QString &message,
                        const std::optional<QString> &title = std::nullopt);
    static void error(const ViewContext &context, const QString &message,
                      const std::optional<QString> &title = std::nullopt);
    static void warning(const ViewContext &context, const QString &message,
                        const std::optional<QString> &title = std::nullopt);

private:
    static void show(const ViewContext &context, const TToastRecord &toast);
};
