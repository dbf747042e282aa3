#include "support/backend_fixture.h"

#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"

BackendFixture::BackendFixture(ServiceLocator &locator) : m_locator(locator)
{
    m_locator.reset();
    ApiClientOptions options;
    options.endpoint = m_backend.origin();
    m_locator.registerLazySingleton<ApiClient>([store = m_prefs.store(), options](ServiceLocator &) {
        return std::make_shared<ApiClient>(store, options);
    });
}

BackendFixture::~BackendFixture()
{
    m_locator.reset();
}

std::shared_ptr<ApiClient> BackendFixture::apiClient() const
{
    return m_locator.get<ApiClient>();
}
