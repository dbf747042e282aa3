#pragma once

#include <QTemporaryDir>

#include <memory>

class PreferenceStore;

// A private preference store and key folder for one test, installed as the run's
// shared instances while the fixture lives.
class TestPreferences
{
public:
    TestPreferences();
    ~TestPreferences();

    std::shared_ptr<PreferenceStore> store() const { return m_store; }
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<PreferenceStore> m_store;
};

// Sets the process time zone (a fixed TZ for date conversions); restores it on exit.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *tz);
    ~ScopedTimeZone();

private:
    QByteArray m_previous;
    bool m_hadPrevious = false;
};
