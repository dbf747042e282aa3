#pragma once

#include "qo_widgets/extensions/view_context.h"

#include <QString>

#include <functional>
#include <optional>

enum class TToastKind { success, error, warning };

struct TToastRecord
{
    TToastKind kind = TToastKind::success;
    QString message;
    std::optional<QString> title;
};

// Short messages to the user. No instances: every operation is static and takes the
// calling screen's context.
class TToastService
{
public:
    static void success(const ViewContext &context, const QString &message,
                        const std::optional<QString> &title = std::nullopt);
    static void error(const ViewContext &context, const QString &message,
                      const std::optional<QString> &title = std::nullopt);
    static void warning(const ViewContext &context, const QString &message,
                        const std::optional<QString> &title = std::nullopt);

    // Seam for tests: every toast is also handed to the observer, in order.
    using Observer = std::function<void(const ViewContext &, const TToastRecord &)>;
    static void setObserver(Observer observer);

private:
    static void show(const ViewContext &context, TToastRecord record);
};
