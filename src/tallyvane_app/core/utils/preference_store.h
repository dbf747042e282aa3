#pragma once

#include <QHash>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

// The one key-value preference store of a run. Reads come from memory; every write
// goes through to the platform store at once, so a crash loses nothing written. A write
// that changes nothing a reader would see is skipped.
class PreferenceStore
{
public:
    explicit PreferenceStore(std::unique_ptr<QSettings> settings);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore &) = delete;
    PreferenceStore &operator=(const PreferenceStore &) = delete;

    // The instance shared by the whole run; created on first use over the native store.
    static std::shared_ptr<PreferenceStore> instance();
    // Replaces the shared instance (tests point it at a private file).
    static void setInstance(std::shared_ptr<PreferenceStore> store);
    static std::shared_ptr<PreferenceStore> openFile(const QString &iniPath);

    bool contains(const QString &key) const;
    QStringList keys() const;

    std::optional<QString> getString(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<QStringList> getStringList(const QString &key) const;

    bool setString(const QString &key, const QString &value);
    bool setBool(const QString &key, bool value);
    bool setInt(const QString &key, qint64 value);
    bool setStringList(const QString &key, const QStringList &value);

    bool remove(const QString &key);
    bool clear();

    // Re-reads the platform store, dropping the in-memory values (and any held writes).
    void reload();

    // Start-up holds its writes so that no disk sync delays the first frame: until
    // releaseWrites() they live in memory only (reads see them), then they reach the
    // platform store in one sync. Only defaults that the next start writes again belong
    // in a hold; a crash while holding loses them.
    void holdWrites();
    bool releaseWrites();
    bool isHoldingWrites() const { return m_holding; }

private:
    bool write(const QString &key, const QVariant &value);
    bool flush();

    std::unique_ptr<QSettings> m_settings;
    QHash<QString, QVariant> m_values;
    bool m_holding = false;
    // Memory differs from the platform store: writes are held, or the last sync failed.
    bool m_unsynced = false;
};
