/*
 * Declares the program's options on a parser and rewrites the program name in the help text that
 * Qt builds from them.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

void CommandLine::describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Tallyvane: review and send labour times and stock of work orders."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        QStringLiteral("server"), QStringLiteral("The back end's origin (https; http only on this machine)."),
        QStringLiteral("URL")));
}

QString CommandLine::helpText(const QCommandLineParser &parser)
{
    QString text = parser.helpText();
    const QCoreApplication *app = QCoreApplication::instance();
    // Must equal the name Qt put into the text, or the prefix test below fails and the text stays
    // unchanged.
    const QString named = app && !app->arguments().isEmpty() ? app->arguments().constFirst()
                                                             : QStringLiteral("<executable_name>");
    const QString usage = QStringLiteral("Usage: ");
    // Only the name right after the prefix is replaced: "Usage: /opt/bin/tallyvane [options]"
    // becomes "Usage: tallyvane [options]".
    if (text.startsWith(usage + named))
        text.replace(usage.size(), named.size(), programName);
    return text;
}
