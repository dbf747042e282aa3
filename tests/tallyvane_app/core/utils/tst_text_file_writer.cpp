#include "core/utils/text_file_writer.h"
#include "support/small_tmpfs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>

namespace {
const char childVariable[] = "TALLYVANE_WRITE_THEN_WAIT";
const QByteArray earlier = "the earlier file\n";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a downstream watching the folder for "upload.dat" or "*.dat" could take.
QStringList importable(const QString &folder)
{
    return QDir(folder).entryList({"upload.dat*", "*.dat"}, QDir::Files | QDir::Hidden, QDir::Name);
}

// Ten kilobytes: under QSaveFile's buffer, so only the flush meets a full disk.
QByteArray tenKiB()
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < 10 * 1024; ++i)
        bytes += QByteArray::number(i).rightJustified(57, '0') + '\n';
    return bytes;
}
} // namespace

// The atomic replace behind both export files: a write counts only once every byte is
// on disk, a failure keeps the earlier file, and a kill leaves nothing to import.
class TestTextFileWriter : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void writesAndReplaces();
    void failedWriteKeepsTheEarlierFile_data();
    void failedWriteKeepsTheEarlierFile();
    void killedBeforeTheRenameLeavesNothingToImport();
    void removesOnlyTheLeftoversOfItsOwnFile();
};

void TestTextFileWriter::cleanup()
{
    TextFileWriter::setFlushForTests({});
    TextFileWriter::setBeforeRenameForTests({});
}

void TestTextFileWriter::writesAndReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("upload.dat");
    QVERIFY(writeFile(path, earlier));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // Files beside it that are not the writer's own stay.
    QVERIFY(writeFile(dir.filePath("upload.dat.backup"), "kept"));

    QCOMPARE(TextFileWriter::writeBytes(path, tenKiB()), QString());
    QCOMPARE(readFile(path), tenKiB());
    QCOMPARE(QFile::permissions(path) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther),
             QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(importable(dir.path()), (QStringList{"upload.dat", "upload.dat.backup"}));
}

void TestTextFileWriter::failedWriteKeepsTheEarlierFile_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("cause"); // a part of the answer
    QTest::newRow("flush fails") << "flush"
                                 << "No space left on device";
    QTest::newRow("disk full") << "full"
                               << "No space left on device";
    QTest::newRow("read-only file system") << "read-only"
                                           << "Read-only file system";
    QTest::newRow("a folder where the file goes") << "folder"
                                                  << "directory";
}

void TestTextFileWriter::failedWriteKeepsTheEarlierFile()
{
    QFETCH(QString, fault);
    QFETCH(QString, cause);

    QTemporaryDir dir;
    std::unique_ptr<SmallTmpfs> tmpfs;
    QString folder = dir.path();
    if (fault == "full" || fault == "read-only") {
        tmpfs = std::make_unique<SmallTmpfs>(32);
        if (!tmpfs->isMounted())
            QSKIP(qPrintable(tmpfs->why()));
        folder = tmpfs->path();
    }
    const QString path = folder + "/upload.dat";
    if (fault == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else {
        QVERIFY(writeFile(path, earlier));
    }
    if (fault == "flush") {
        TextFileWriter::setFlushForTests([](QFileDevice &) { return QStringLiteral("No space left on device"); });
    } else if (fault == "full") {
        QVERIFY(tmpfs->leaveFree(8));
    } else if (fault == "read-only") {
        QVERIFY(tmpfs->remountReadOnly());
    }
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const QString failure = TextFileWriter::writeBytes(path, tenKiB());
    QVERIFY2(failure.contains(cause, Qt::CaseInsensitive), qPrintable(failure));
    if (fault != "folder")
        QCOMPARE(readFile(path), earlier);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

void TestTextFileWriter::killedBeforeTheRenameLeavesNothingToImport()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("upload.dat");
    QVERIFY(writeFile(path, earlier));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childVariable, path);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QByteArray said;
    while (!said.contains("ready\n") && child.waitForReadyRead(10'000))
        said += child.readAllStandardOutput();
    QVERIFY2(said.contains("ready\n"), said.constData());
    child.kill();
    QVERIFY(child.waitForFinished());

    // The complete new file lies under a name no one imports; the old one stands.
    QCOMPARE(importable(dir.path()), QStringList{"upload.dat"});
    QCOMPARE(readFile(path), earlier);
    // The next write takes the leftover away.
    QCOMPARE(TextFileWriter::writeBytes(path, "next\n"), QString());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"upload.dat"});
    QCOMPARE(readFile(path), QByteArray("next\n"));
}

// A write takes away its own file's partial copy and QSaveFile's temporary file for it
// (a dot and six characters more), in any case; other files of the folder stay.
void TestTextFileWriter::removesOnlyTheLeftoversOfItsOwnFile()
{
    QTemporaryDir dir;
    const QStringList leftovers = {".upload.dat.partial", ".upload.dat.partial.aB3xYz",
                                   ".UPLOAD.DAT.PARTIAL.q1w2e3"};
    const QStringList others = {".upload.dat.partial.toolong", ".upload.dat.partial.12345", ".upload.dat.partialX",
                                ".upload_stock.dat.partial", "upload.dat.partial"};
    for (const QString &name : leftovers + others)
        QVERIFY(writeFile(dir.filePath(name), earlier));

    QCOMPARE(TextFileWriter::writeBytes(dir.filePath("upload.dat"), "next\n"), QString());
    QStringList expected = others;
    expected.append("upload.dat");
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

int main(int argc, char **argv)
{
    // The child of killedBeforeTheRenameLeavesNothingToImport: it writes the file whole
    // and waits, right before the rename, to be killed.
    if (const QString path = qEnvironmentVariable(childVariable); !path.isEmpty()) {
        TextFileWriter::setBeforeRenameForTests([](const QString &) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            for (;;)
                QThread::sleep(60);
        });
        return TextFileWriter::writeBytes(path, tenKiB()).isEmpty() ? 0 : 1;
    }
    QCoreApplication app(argc, argv);
    TestTextFileWriter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_text_file_writer.moc"
