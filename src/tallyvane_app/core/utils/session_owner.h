#pragma once

#include "core/utils/preference_store.h"

#include <QString>

// Who the stored sign-in belongs to. Caches keyed by it are never shown to, or sent
// for, another user or company.
namespace SessionOwner {

inline QString current()
{
    const auto store = PreferenceStore::instance();
    return store->getString(QStringLiteral("user_id")).value_or(QString()) + QLatin1Char('|')
           + store->getString(QStringLiteral("company_id")).value_or(QString());
}

} // namespace SessionOwner
