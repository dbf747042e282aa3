#pragma once

#include "qo_widgets/base/t_toast_observer.h"
#include "qo_widgets/base/t_toast_record.h"
#include "qo_widgets/base/view_context.h"
#include "qo_widgets/configs/theme/t_swatch.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class TToastCard;

// Short messages to the user, shown as timed cards at the top of the calling screen's
// window (or of the main window when that screen is gone; dropped when there is none).
// No instances: every operation is static and takes the calling screen's context.
class TToastService
{
public:
    static void success(const ViewContext &context, const QString &message,
                        const std::optional<QString> &title = std::nullopt);
    static void error(const ViewContext &context, const QString &message,
                      const std::optional<QString> &title = std::nullopt);
    static void warning(const ViewContext &context, const QString &message,
                        const std::optional<QString> &title = std::nullopt);

    // A toast in any palette with any icon.
    static void show(const ViewContext &context, const QString &message, const TSwatch &palette,
                     const QString &icon, const std::optional<QString> &title = std::nullopt);

    // The toasts shown in a window now, oldest first.
    static QList<TToastCard *> shownToasts(QWidget *window);

    // Seam for tests: every toast is also handed to the observer, in order.
    using Observer = TToastObserver::Observer;
    static void setObserver(Observer observer) { TToastObserver::set(std::move(observer)); }

private:
    static void present(const ViewContext &context, const TToastRecord &record, const TSwatch &palette,
                        const QString &icon);
};
