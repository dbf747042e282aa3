/*
 * Swaps process-wide state for the lifetime of an object: the preference store and key file, or
 * the time zone. TestPreferences clears its settings at the end and does not bring back earlier
 * ones, so two of them must not overlap.
 */
#include "test_fixtures.h"

#include "core/utils/data_protector.h"
#include "core/utils/preference_store.h"

#include <QtGlobal>

#include <ctime>

namespace {
// The C library reads TZ again only when told to, under its own name on Windows.
void readTimeZoneAgain()
{
#ifdef Q_OS_WIN
    _tzset();
#else
    tzset();
#endif
}
} // namespace

TestPreferences::TestPreferences()
{
    m_store = PreferenceStore::openFile(m_dir.filePath(QStringLiteral("preferences.ini")));
    PreferenceStore::setInstance(m_store);
    DataProtector::setKeyFilePath(m_dir.filePath(QStringLiteral("protector.key")));
}

TestPreferences::~TestPreferences()
{
    PreferenceStore::setInstance(nullptr);
    DataProtector::setKeyFilePath(QString());
}

ScopedTimeZone::ScopedTimeZone(const char *tz)
{
    // qgetenv() returns an empty array for an unset TZ too; the flag tells the cases apart.
    m_hadPrevious = qEnvironmentVariableIsSet("TZ");
    m_previous = qgetenv("TZ");
    qputenv("TZ", tz);
    readTimeZoneAgain();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (m_hadPrevious)
        qputenv("TZ", m_previous);
    else
        qunsetenv("TZ");
    readTimeZoneAgain();
}
