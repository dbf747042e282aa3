#pragma once

#include <QString>
#include <QTemporaryDir>

// A small file system of its own for a test (a tmpfs of a few pages), to run out of
// room or turn read-only for real. Mounting needs root on a system with `mount` and
// tmpfs, as CI has; elsewhere isMounted() is false and why() says so for QSKIP.
class SmallTmpfs
{
public:
    explicit SmallTmpfs(int kib);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    bool isMounted() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_dir.path(); }

    // Fills the file system until fewer than `kib` KiB are left.
    bool leaveFree(int kib);
    bool remountReadOnly();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_why;
};
