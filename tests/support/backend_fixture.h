#pragma once

#include "support/test_backend.h"
#include "support/test_fixtures.h"

#include <memory>

class ApiClient;
class PreferenceStore;
class ServiceLocator;

// The set-up of a test that talks to the scripted back end: a private preference store,
// the back end, and a locator whose API client speaks to that back end.
class BackendFixture
{
public:
    // Empties the locator and registers the API client in it as a lazy singleton.
    explicit BackendFixture(ServiceLocator &locator);
    // Empties the locator first, so that nothing it made outlives the back end.
    ~BackendFixture();
    BackendFixture(const BackendFixture &) = delete;
    BackendFixture &operator=(const BackendFixture &) = delete;

    TestBackend &backend() { return m_backend; }
    TestPreferences &prefs() { return m_prefs; }
    std::shared_ptr<PreferenceStore> store() const { return m_prefs.store(); }
    // The locator's API client.
    std::shared_ptr<ApiClient> apiClient() const;

private:
    ServiceLocator &m_locator;
    TestPreferences m_prefs;
    TestBackend m_backend;
};
