#pragma once

#include "core/clients/api_client.h"
#include "core/utils/service_locator.h"

#include <memory>
#include <tuple>

// Registration helpers of the record features: every key a lazy singleton unless
// said otherwise, its dependencies looked up one after the other in argument order.
namespace RecordInjection {

template<class T, class... Deps>
std::shared_ptr<T> make(ServiceLocator &s)
{
    // A braced list evaluates left to right, so the lookups run in argument order.
    std::tuple<std::shared_ptr<Deps>...> deps{s.get<Deps>()...};
    return std::apply([](auto &&...d) { return std::make_shared<T>(std::move(d)...); }, std::move(deps));
}

template<class T, class... Deps>
void registerLazy(ServiceLocator &sl)
{
    sl.registerLazySingleton<T>([](ServiceLocator &s) { return make<T, Deps...>(s); });
}

// A new object at every lookup.
template<class T, class... Deps>
void registerFactory(ServiceLocator &sl)
{
    sl.registerFactory<T>([](ServiceLocator &s) { return make<T, Deps...>(s); });
}

template<class Key, class Impl>
void registerDataSource(ServiceLocator &sl)
{
    sl.registerLazySingleton<Key>([](ServiceLocator &s) { return make<Impl, ApiClient>(s); });
}

template<class Key, class Impl, class Source>
void registerRepository(ServiceLocator &sl)
{
    sl.registerLazySingleton<Key>([](ServiceLocator &s) { return make<Impl, Source>(s); });
}

template<class UseCase, class Repository>
void registerUseCase(ServiceLocator &sl)
{
    registerLazy<UseCase, Repository>(sl);
}

} // namespace RecordInjection
