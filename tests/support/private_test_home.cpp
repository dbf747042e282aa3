// Linked into every test executable, not the support library: before main runs, the test gets
// a home and XDG folders of its own, so that settings, keys and caches written through
// QSettings or QStandardPaths never land in the real home of whoever runs it, under CTest or
// not. The folder goes when the test ends.
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

class PrivateTestHome
{
public:
    PrivateTestHome()
    {
        const QByteArray base = qEnvironmentVariableIsEmpty("TMPDIR") ? QByteArray("/tmp") : qgetenv("TMPDIR");
        QByteArray pattern = base + "/tallyvane-test-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort(); // no private home: running on would write into the real one
        m_path = pattern;
        set("HOME", "");
        set("XDG_CONFIG_HOME", "/config");
        set("XDG_DATA_HOME", "/data");
        set("XDG_CACHE_HOME", "/cache");
        set("XDG_STATE_HOME", "/state");
        set("XDG_RUNTIME_DIR", "/runtime");
    }

    ~PrivateTestHome() { QDir(QString::fromLocal8Bit(m_path)).removeRecursively(); }

private:
    void set(const char *variable, const QByteArray &folder)
    {
        const QByteArray path = m_path + folder;
        QDir().mkpath(QString::fromLocal8Bit(path));
        QFile::setPermissions(QString::fromLocal8Bit(path),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, path);
    }

    QByteArray m_path;
};

const PrivateTestHome privateTestHome;

} // namespace
