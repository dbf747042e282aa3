/*
 * Stands between the use cases and the data source and turns models into entities. Requests, ids
 * and contexts are moved straight down; answers that hold models are awaited and go through
 * toEntity or toPage, while text answers are passed on untouched. The later classes reuse the
 * first one's source and mappers. Nothing is caught here, so an exception thrown by a mapping
 * reaches whoever awaits the task.
 */
#pragma once

#include "core/records/record_remote_data_source.h"
#include "core/records/record_repository.h"

#include <memory>

// Forwards to the data source and maps models to entities; none stays none. One class
// per step, as the data source's.
template<RecordLayers R, class Interface = RecordLookupRepository<R>,
         class Source = RecordLookupRemoteDataSource<R>>
class RecordLookupRepositoryImpl : public Interface
{
public:
    using Model = typename R::Model;
    using Entity = typename R::Entity;
    using Page = PaginatedResult<Entity>;

    // The source is shared, and its type must offer the calls of the step it serves, such as
    // getArchivedRecords for a list.
    explicit RecordLookupRepositoryImpl(std::shared_ptr<Source> remote) : m_remote(std::move(remote)) {}

    QCoro::Task<std::optional<Page>> getRecords(SearchRequest request, ViewContext context) override
    {
        auto task = m_remote->getRecords(std::move(request), std::move(context));
        // This method has to be a coroutine because the page can only be mapped once it has
        // arrived.
        co_return toPage(co_await std::move(task));
    }

protected:
    const std::shared_ptr<Source> &remote() const { return m_remote; }

    // Static: once the reply is in, the mapping needs nothing from the object.
    static std::optional<Entity> toEntity(const std::optional<Model> &model)
    {
        if (!model)
            return std::nullopt;
        return Entity::fromModel(*model);
    }

    static std::optional<Page> toPage(const std::optional<PaginatedResult<Model>> &page)
    {
        if (!page)
            return std::nullopt;
        // The template keyword is needed because the page's type depends on R; without it the <
        // would be read as less-than. A page without rows stays a page and does not become none.
        return page->template map<Entity>([](const Model &model) { return Entity::fromModel(model); });
    }

private:
    std::shared_ptr<Source> m_remote;
};

template<RecordLayers R, class Interface = RecordListRepository<R>, class Source = RecordListRemoteDataSource<R>>
class RecordListRepositoryImpl : public RecordLookupRepositoryImpl<R, Interface, Source>
{
    using Base = RecordLookupRepositoryImpl<R, Interface, Source>;

public:
    using Entity = typename R::Entity;
    using Page = PaginatedResult<Entity>;
    using Base::Base;

    QCoro::Task<std::optional<Page>> getArchivedRecords(SearchRequest request, ViewContext context) override
    {
        auto task = this->remote()->getArchivedRecords(std::move(request), std::move(context));
        co_return Base::toPage(co_await std::move(task));
    }

    QCoro::Task<std::optional<QString>> deleteRecord(QString id, ViewContext context) override
    {
        // The source's task is returned as it is: a text needs no mapping, so no coroutine is made
        // here.
        return this->remote()->deleteRecord(std::move(id), std::move(context));
    }

    QCoro::Task<std::optional<QString>> archive(QString id, ViewContext context) override
    {
        return this->remote()->archive(std::move(id), std::move(context));
    }

    QCoro::Task<std::optional<Entity>> unarchive(QString id, ViewContext context) override
    {
        auto task = this->remote()->unarchive(std::move(id), std::move(context));
        co_return Base::toEntity(co_await std::move(task));
    }
};

template<RecordTypes R, class Interface = RecordRepository<R>, class Source = RecordRemoteDataSource<R>>
class RecordRepositoryImpl : public RecordListRepositoryImpl<R, Interface, Source>
{
    using Base = RecordListRepositoryImpl<R, Interface, Source>;

public:
    using Entity = typename R::Entity;
    using Base::Base;

    QCoro::Task<std::optional<Entity>> createRecord(typename R::CreateRequest request,
                                                    ViewContext context) override
    {
        auto task = this->remote()->createRecord(std::move(request), std::move(context));
        // Base:: is needed because toEntity lives in a base that depends on template arguments.
        co_return Base::toEntity(co_await std::move(task));
    }

    QCoro::Task<std::optional<Entity>> updateRecord(QString id, typename R::UpdateRequest request,
                                                    ViewContext context) override
    {
        auto task = this->remote()->updateRecord(std::move(id), std::move(request), std::move(context));
        co_return Base::toEntity(co_await std::move(task));
    }
};
