#pragma once

#include "qo_widgets/helpers/appearance/t_key_value_store.h"

// Lets the toolkit keep its appearance choices in the application's preference store.
// Every call goes to the store's current shared instance.
class PreferenceStoreKeyValueAdapter : public TKeyValueStore
{
public:
    std::optional<QString> getString(const QString &key) const override;
    std::optional<bool> getBool(const QString &key) const override;
    bool setString(const QString &key, const QString &value) override;
    bool setBool(const QString &key, bool value) override;
};
