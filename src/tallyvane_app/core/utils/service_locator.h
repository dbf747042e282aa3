/*
 * Maps a type to one entry that holds an instance, a factory or both, with the pointers' types
 * erased. The register calls differ only in the entry they fill, and get() goes by that: a stored
 * instance is returned, else the factory runs and its result is kept when the entry is lazy.
 * Factories receive the locator, so one lookup can build a whole chain of dependencies.
 */
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

// Registry of the run's long-lived services, keyed by type. Lookups of a key that
// was never registered are programming errors and throw std::logic_error.
class ServiceLocator
{
public:
    template<class T>
    using Factory = std::function<std::shared_ptr<T>(ServiceLocator &)>;

    template<class T>
    void registerSingleton(std::shared_ptr<T> instance)
    {
        // The instance must not be null: get() takes null as not made yet and would call the empty
        // factory, which throws std::bad_function_call.
        Entry entry;
        entry.instance = std::move(instance);
        add<T>(std::move(entry));
    }

    template<class T>
    void registerLazySingleton(Factory<T> factory)
    {
        Entry entry;
        entry.lazy = true;
        // The result is a shared_ptr to T before its type is erased, so the cast back to T in
        // get() meets the same pointer even for an object of a derived class.
        entry.factory = [f = std::move(factory)](ServiceLocator &locator) {
            return std::static_pointer_cast<void>(f(locator));
        };
        add<T>(std::move(entry));
    }

    template<class T>
    void registerFactory(Factory<T> factory)
    {
        Entry entry;
        entry.factory = [f = std::move(factory)](ServiceLocator &locator) {
            return std::static_pointer_cast<void>(f(locator));
        };
        add<T>(std::move(entry));
    }

    template<class T>
    std::shared_ptr<T> get()
    {
        auto it = m_entries.find(std::type_index(typeid(T)));
        if (it == m_entries.end())
            throw std::logic_error(std::string("ServiceLocator: no registration for ") + typeid(T).name());
        Entry &entry = it->second;
        if (entry.instance)
            return std::static_pointer_cast<T>(entry.instance);
        // Nothing is stored until the factory returns, so factories that look each other up in a
        // circle would recurse without end.
        auto made = entry.factory(*this);
        // The factory may have looked up other keys; find the entry again.
        if (m_entries.at(std::type_index(typeid(T))).lazy)
            m_entries.at(std::type_index(typeid(T))).instance = made;
        return std::static_pointer_cast<T>(made);
    }

    template<class T>
    bool isRegistered() const
    {
        return m_entries.count(std::type_index(typeid(T))) != 0;
    }

    // Whether a lazy singleton has been made already.
    template<class T>
    bool isCreated() const
    {
        auto it = m_entries.find(std::type_index(typeid(T)));
        return it != m_entries.end() && it->second.instance != nullptr;
    }

    std::size_t size() const { return m_entries.size(); }

    // Drops every registration; only tests start over within one process.
    void reset() { m_entries.clear(); }

private:
    struct Entry
    {
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>(ServiceLocator &)> factory;
        bool lazy = false;
    };

    template<class T>
    void add(Entry entry)
    {
        // Checked first because emplace would keep the earlier entry and drop the new one without
        // a word.
        const auto key = std::type_index(typeid(T));
        if (m_entries.count(key))
            throw std::logic_error(std::string("ServiceLocator: registered twice: ") + typeid(T).name());
        m_entries.emplace(key, std::move(entry));
    }

    std::unordered_map<std::type_index, Entry> m_entries;
};
