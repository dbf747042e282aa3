// Linked into every test executable, not the support library: before main runs, Qt's test
// mode sends every writable standard location (settings, keys, caches) to test folders of
// their own, never the user's. Where those folders follow the environment, the test also
// gets a home of its own in a fresh temporary folder, so that tests running side by side
// keep apart; the folder goes when the test ends.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

class PrivateTestHome
{
public:
    PrivateTestHome()
    {
        if (!m_home.isValid())
            std::abort(); // no private home: running on would write into the real one
        QStandardPaths::setTestModeEnabled(true);
        set("HOME", "");
        set("USERPROFILE", ""); // the home on Windows
        set("XDG_CONFIG_HOME", "/config");
        set("XDG_DATA_HOME", "/data");
        set("XDG_CACHE_HOME", "/cache");
        set("XDG_STATE_HOME", "/state");
        set("XDG_RUNTIME_DIR", "/runtime");
    }

private:
    void set(const char *variable, const char *folder)
    {
        const QString path = m_home.path() + QLatin1String(folder);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, QFile::encodeName(path));
    }

    QTemporaryDir m_home{QDir::tempPath() + QStringLiteral("/tallyvane-test-XXXXXX")};
};

const PrivateTestHome privateTestHome;

} // namespace
