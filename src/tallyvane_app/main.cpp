/*
 * Answers --help and --version first, then runs start-up to its end and opens the window only when
 * that succeeded. A failed start-up becomes a line on stderr and the process exit code.
 */
#include "command_line.h"
#include "my_app.h"
#include "startup.h"

#include <QApplication>
#include <QCommandLineParser>

#include <qcoro/qcorotask.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("tallyvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TALLYVANE_VERSION));

    // --help and --version answer without opening a window (or needing a display).
    {
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        QCommandLineParser early;
        CommandLine::describe(early);
        // Unlike process(), parse() neither exits nor prints on an option it does not know, so
        // Qt's own options do no harm this early.
        early.parse(arguments);
        // Given both options, help wins.
        if (early.isSet(QStringLiteral("help"))) {
            std::fputs(qPrintable(CommandLine::helpText(early)), stdout);
            return 0;
        }
        if (early.isSet(QStringLiteral("version"))) {
            std::printf("tallyvane %s\n", TALLYVANE_VERSION);
            return 0;
        }
    }

    QApplication app(argc, argv);
    QCommandLineParser parser;
    CommandLine::describe(parser);
    // Qt's own options (-platform and the like) are gone from the arguments by now.
    parser.process(app);

    // Runs an event loop until the start-up task has finished, since app.exec() has not been
    // reached yet.
    const StartupOutcome outcome = QCoro::waitFor(runStartup(app.arguments()));
    if (outcome.exitCode != 0) {
        std::fprintf(stderr, "tallyvane: %s\n", qPrintable(outcome.message));
        return outcome.exitCode;
    }

    // Made after start-up, because the window builds its first page from the router and the
    // registered services.
    MyApp window;
    window.show();
    return app.exec();
}
