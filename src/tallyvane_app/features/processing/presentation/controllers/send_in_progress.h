#pragma once

#include "core/utils/toast_sink.h"
#include "qo_widgets/base/view_context.h"

#include <QString>

// A send asked for while another long action of the same controller still runs is
// refused, so that no record goes out twice; the user is told instead of seeing the
// dialog close on nothing.
namespace SendInProgress {
// `running` names what holds the controller, as the start of a sentence.
inline void report(const ViewContext &context, const QString &running)
{
    ToastSink::warning(context, running + QStringLiteral(" is still running. Try again when it has finished."),
                       QStringLiteral("Send not started"));
}
} // namespace SendInProgress
