#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

// What start-up ended with: 0 and ready for the first window, or the process exit code
// and the message for stderr.
struct StartupOutcome
{
    int exitCode = 0;
    QString message;
};

// Everything the first frame needs, strictly in order: the logic's toasts and folder picker
// bound to the toolkit, preferences and the sidebar default, the appearance choices, the
// server endpoint, the service registrations, the sign-in state and the cached permission
// claims. Needs a QApplication.
QCoro::Task<StartupOutcome> runStartup(QStringList arguments);

// Restores the sign-in state from the stored sign-in, without any server call.
QCoro::Task<> initializeAuth();
