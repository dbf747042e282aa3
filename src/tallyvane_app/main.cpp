#include "qo_widgets/extensions/view_context.h"
#include "startup.h"

#include <QApplication>
#include <QMainWindow>

#include <qcoro/qcorotask.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    const StartupOutcome outcome = QCoro::waitFor(runStartup(app.arguments()));
    if (outcome.exitCode != 0) {
        std::fprintf(stderr, "tallyvane: %s\n", qPrintable(outcome.message));
        return outcome.exitCode;
    }

    QMainWindow window;
    ViewContext::setMainWindow(&window);
    window.resize(1280, 800);
    window.show();
    const int result = app.exec();
    ViewContext::setMainWindow(nullptr);
    return result;
}
