/*
 * Checks that the help text describes the program by its fixed name and lists the server option.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QtTest>

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void helpNamesTheProgram();
};

void TestCommandLine::helpNamesTheProgram()
{
    QCommandLineParser parser;
    CommandLine::describe(parser);
    // parse() takes the first entry as the program path and, unlike process(), does not exit on
    // --help. The path ends in another name, which must not reach the usage line.
    QVERIFY(parser.parse({QStringLiteral("/opt/some where/bin/tallyvane-test"), QStringLiteral("--help")}));
    QVERIFY(parser.isSet(QStringLiteral("help")));
    const QString help = CommandLine::helpText(parser);
    QVERIFY2(help.startsWith(QStringLiteral("Usage: tallyvane [options]\n")), qPrintable(help));
    QVERIFY(!help.contains(QStringLiteral("<executable_name>")));
    QVERIFY(help.contains(QStringLiteral("--server <URL>")));
}

QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
