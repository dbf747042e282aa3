/*
 * Forwards the toolkit's reads and writes of strings and flags to the preference store and returns
 * the store's answers unchanged. The instance is fetched on each call and nothing is cached here.
 */
#include "preference_store_key_value_adapter.h"

#include "core/utils/preference_store.h"

std::optional<QString> PreferenceStoreKeyValueAdapter::getString(const QString &key) const
{
    return PreferenceStore::instance()->getString(key);
}

std::optional<bool> PreferenceStoreKeyValueAdapter::getBool(const QString &key) const
{
    return PreferenceStore::instance()->getBool(key);
}

bool PreferenceStoreKeyValueAdapter::setString(const QString &key, const QString &value)
{
    return PreferenceStore::instance()->setString(key, value);
}

bool PreferenceStoreKeyValueAdapter::setBool(const QString &key, bool value)
{
    return PreferenceStore::instance()->setBool(key, value);
}
