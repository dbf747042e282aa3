/*
 * Keeps preferences in a memory map that answers reads, with a QSettings object behind it as the
 * lasting copy. Setters skip values that already read back the same and otherwise go through
 * write, which changes memory first and then syncs, or only marks m_unsynced during a hold.
 * releaseWrites later brings QSettings into line with the map. Nothing here locks, so callers on
 * several threads must take turns.
 */
#include "core/utils/preference_store.h"

#include <QCoreApplication>

#include <utility>

namespace {
// Returned by reference so that setInstance can replace the pointer; it starts out null, which
// instance() takes as the sign to create the native store.
std::shared_ptr<PreferenceStore> &sharedStore()
{
    static std::shared_ptr<PreferenceStore> store;
    return store;
}
} // namespace

PreferenceStore::PreferenceStore(std::unique_ptr<QSettings> settings) : m_settings(std::move(settings))
{
    reload();
}

PreferenceStore::~PreferenceStore()
{
    // Held writes exist only in the map and would be lost with it.
    releaseWrites();
}

std::shared_ptr<PreferenceStore> PreferenceStore::instance()
{
    auto &store = sharedStore();
    if (!store) {
        store = std::make_shared<PreferenceStore>(
            std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tallyvane"),
                                        QStringLiteral("preferences")));
    }
    return store;
}

// Whoever already holds the former store keeps using it; passing null makes the next instance()
// create the native one again.
void PreferenceStore::setInstance(std::shared_ptr<PreferenceStore> store)
{
    sharedStore() = std::move(store);
}

std::shared_ptr<PreferenceStore> PreferenceStore::openFile(const QString &iniPath)
{
    return std::make_shared<PreferenceStore>(std::make_unique<QSettings>(iniPath, QSettings::IniFormat));
}

void PreferenceStore::reload()
{
    m_holding = false;
    m_unsynced = false;
    m_settings->sync();
    m_values.clear();
    for (const auto &key : m_settings->allKeys())
        m_values.insert(key, m_settings->value(key));
}

bool PreferenceStore::contains(const QString &key) const
{
    return m_values.contains(key);
}

QStringList PreferenceStore::keys() const
{
    return m_values.keys();
}

std::optional<QString> PreferenceStore::getString(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    return it->toString();
}

std::optional<bool> PreferenceStore::getBool(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    // Text-based stores hand booleans back as "true"/"false".
    if (it->typeId() == QMetaType::QString) {
        const auto text = it->toString();
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
        // Other text, such as "1" or "True", counts as no value rather than false.
        return std::nullopt;
    }
    if (!it->canConvert<bool>())
        return std::nullopt;
    return it->toBool();
}

std::optional<qint64> PreferenceStore::getInt(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    bool ok = false;
    // Text converts too: "42" gives 42, while "abc" clears ok and reads as missing.
    const qint64 value = it->toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<QStringList> PreferenceStore::getStringList(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    // A one-element list reads back from text stores as a plain string.
    if (it->typeId() == QMetaType::QString)
        return QStringList{it->toString()};
    return it->toStringList();
}

bool PreferenceStore::setString(const QString &key, const QString &value)
{
    // While m_unsynced is set, an equal value in memory says nothing about the platform store, so
    // the write goes ahead and, outside a hold, tries the sync again. A missing key reads as
    // nullopt, which equals no string, so even an empty value is written for it.
    if (!m_unsynced && getString(key) == value)
        return true;
    return write(key, value);
}

bool PreferenceStore::setBool(const QString &key, bool value)
{
    if (!m_unsynced && getBool(key) == value)
        return true;
    return write(key, value);
}

bool PreferenceStore::setInt(const QString &key, qint64 value)
{
    if (!m_unsynced && getInt(key) == value)
        return true;
    return write(key, value);
}

bool PreferenceStore::setStringList(const QString &key, const QStringList &value)
{
    if (!m_unsynced && getStringList(key) == value)
        return true;
    return write(key, value);
}

bool PreferenceStore::remove(const QString &key)
{
    if (!m_unsynced && !m_values.contains(key))
        return true;
    m_values.remove(key);
    // The key's absence from the map is the only record of a held removal; releaseWrites acts on
    // it.
    if (m_holding) {
        m_unsynced = true;
        return true;
    }
    m_settings->remove(key);
    return flush();
}

bool PreferenceStore::clear()
{
    m_values.clear();
    if (m_holding) {
        m_unsynced = true;
        return true;
    }
    m_settings->clear();
    return flush();
}

void PreferenceStore::holdWrites()
{
    m_holding = true;
}

bool PreferenceStore::releaseWrites()
{
    const bool wasHolding = std::exchange(m_holding, false);
    // Without a hold to end, the result is that of the last sync.
    if (!wasHolding || !m_unsynced)
        return !m_unsynced;
    // Held writes may have set, removed and cleared keys in any order: make the platform
    // store match memory.
    for (const QString &key : m_settings->allKeys()) {
        if (!m_values.contains(key))
            m_settings->remove(key);
    }
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        // Equal values are left alone, so only real differences are set before the single sync.
        if (m_settings->value(it.key()) != it.value())
            m_settings->setValue(it.key(), it.value());
    }
    return flush();
}

bool PreferenceStore::write(const QString &key, const QVariant &value)
{
    // Memory changes first, so readers see the value even when the sync fails; true during a hold
    // means kept in memory, not yet stored.
    m_values.insert(key, value);
    if (m_holding) {
        m_unsynced = true;
        return true;
    }
    m_settings->setValue(key, value);
    return flush();
}

bool PreferenceStore::flush()
{
    m_settings->sync();
    m_unsynced = m_settings->status() != QSettings::NoError;
    return !m_unsynced;
}
