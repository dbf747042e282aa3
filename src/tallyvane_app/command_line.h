#pragma once

#include <QString>

class QCommandLineParser;

// The program's options, and the help text that names the program as users call it.
class CommandLine
{
public:
    static inline const QString programName = QStringLiteral("tallyvane");

    static void describe(QCommandLineParser &parser);
    // Qt names the program after argv[0], or a placeholder when no application exists yet
    // (help is answered before one is made); users call it by its name.
    static QString helpText(const QCommandLineParser &parser);
};
