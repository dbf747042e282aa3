#pragma once

#include <QLoggingCategory>
#include <QString>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcTLayout)

// Runs code the program configured into the shell (a page builder, a redirect, an item's
// callback). An exception is logged as "TLayout: <what> failed: <reason>" and goes no
// further: thrown from a slot or an event handler it would end the program. Returns
// whether the callback ran to its end.
bool tGuardedCall(const QString &what, const std::function<void()> &callback);
