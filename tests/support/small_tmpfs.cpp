/*
 * Gives a test a file system that can really fill up or refuse writes, by mounting a tmpfs over a
 * temporary folder. A failed mount is kept as a reason, not raised as an error. Check isMounted()
 * before filling: without the mount, leaveFree() would write to the disk that holds the folder.
 */
#include "small_tmpfs.h"

#include <QFile>
#include <QProcess>
#include <QStorageInfo>

namespace {
bool run(const QString &program, const QStringList &arguments, QString *why = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10'000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        if (why)
            *why = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
                   + (process.error() == QProcess::FailedToStart
                          ? QStringLiteral("not found")
                          : QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}
} // namespace

SmallTmpfs::SmallTmpfs(int kib)
{
    QString why;
    m_mounted = m_dir.isValid()
                && run(QStringLiteral("mount"),
                       {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                        QStringLiteral("size=%1k").arg(kib), QStringLiteral("tmpfs"), m_dir.path()},
                       &why);
    if (!m_mounted)
        m_why = QStringLiteral("a small tmpfs needs root and mount (%1)").arg(why);
}

SmallTmpfs::~SmallTmpfs()
{
    // This body runs before m_dir is destroyed, so the file system is unmounted before its folder
    // is removed.
    if (m_mounted)
        run(QStringLiteral("umount"), {m_dir.path()});
}

bool SmallTmpfs::leaveFree(int kib)
{
    QFile filler(m_dir.filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly))
        return false;
    const QByteArray page(4096, 'x');
    QStorageInfo storage(m_dir.path());
    // Each page is flushed so that the refreshed figure counts it; with kib at 8 the loop ends
    // once less than 8192 bytes are free.
    while (storage.bytesAvailable() >= qint64(kib) * 1024) {
        if (filler.write(page) != page.size() || !filler.flush())
            return false;
        storage.refresh();
    }
    return true;
}

bool SmallTmpfs::remountReadOnly()
{
    return run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_dir.path()});
}
