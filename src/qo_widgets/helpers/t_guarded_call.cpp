/*
 * Runs a callback and turns whatever it throws into a logged warning and a false result; an empty
 * callback counts as success.
 */
#include "qo_widgets/helpers/t_guarded_call.h"

#include <exception>

Q_LOGGING_CATEGORY(lcTLayout, "qo.layout")

bool tGuardedCall(const QString &what, const std::function<void()> &callback)
{
    if (!callback)
        return true;
    try {
        callback();
        return true;
    } catch (const std::exception &error) {
        // The two-argument arg fills both places in one pass, so a "%2" inside what stays as it
        // is.
        qCWarning(lcTLayout).noquote()
            << QStringLiteral("TLayout: %1 failed: %2").arg(what, QString::fromUtf8(error.what()));
    } catch (...) {
        qCWarning(lcTLayout).noquote() << QStringLiteral("TLayout: %1 failed").arg(what);
    }
    return false;
}
