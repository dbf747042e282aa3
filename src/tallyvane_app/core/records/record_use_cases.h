#pragma once

#include "core/records/record_repository.h"

#include <memory>
#include <type_traits>

// The record feature's use cases: one class per operation, each holding the
// repository and forwarding its single operation, call.

enum class RecordList { active, archived };

template<RecordLayers R, RecordList L>
class GetRecordsUseCase
{
    // Active pages need a lookup, archived pages a list.
    using Repository =
        std::conditional_t<L == RecordList::active, RecordLookupRepository<R>, RecordListRepository<R>>;

public:
    explicit GetRecordsUseCase(std::shared_ptr<Repository> repository) : m_repository(std::move(repository)) {}

    QCoro::Task<std::optional<PaginatedResult<typename R::Entity>>> call(SearchRequest request,
                                                                         ViewContext context)
    {
        if constexpr (L == RecordList::active)
            return m_repository->getRecords(std::move(request), std::move(context));
        else
            return m_repository->getArchivedRecords(std::move(request), std::move(context));
    }

private:
    std::shared_ptr<Repository> m_repository;
};

template<RecordTypes R>
class CreateRecordUseCase
{
public:
    explicit CreateRecordUseCase(std::shared_ptr<RecordRepository<R>> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<std::optional<typename R::Entity>> call(typename R::CreateRequest request, ViewContext context)
    {
        return m_repository->createRecord(std::move(request), std::move(context));
    }

private:
    std::shared_ptr<RecordRepository<R>> m_repository;
};

template<RecordTypes R>
class UpdateRecordUseCase
{
public:
    explicit UpdateRecordUseCase(std::shared_ptr<RecordRepository<R>> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<std::optional<typename R::Entity>> call(QString id, typename R::UpdateRequest request,
                                                        ViewContext context)
    {
        return m_repository->updateRecord(std::move(id), std::move(request), std::move(context));
    }

private:
    std::shared_ptr<RecordRepository<R>> m_repository;
};

enum class RecordTextAction { remove, archive };

// Delete and archive: the service's text reply, or nothing.
template<RecordLayers R, RecordTextAction A>
class RecordTextActionUseCase
{
public:
    explicit RecordTextActionUseCase(std::shared_ptr<RecordListRepository<R>> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<std::optional<QString>> call(QString id, ViewContext context)
    {
        if constexpr (A == RecordTextAction::remove)
            return m_repository->deleteRecord(std::move(id), std::move(context));
        else
            return m_repository->archive(std::move(id), std::move(context));
    }

private:
    std::shared_ptr<RecordListRepository<R>> m_repository;
};

template<RecordLayers R>
class UnarchiveRecordUseCase
{
public:
    explicit UnarchiveRecordUseCase(std::shared_ptr<RecordListRepository<R>> repository)
        : m_repository(std::move(repository))
    {
    }

    QCoro::Task<std::optional<typename R::Entity>> call(QString id, ViewContext context)
    {
        return m_repository->unarchive(std::move(id), std::move(context));
    }

private:
    std::shared_ptr<RecordListRepository<R>> m_repository;
};

// A use case the feature registers but never calls: it has no operation and does not
// keep the repository. The operation tells apart the feature's keys.
enum class RecordOperation { getArchived, create, update, remove, archive, unarchive };

template<RecordLayers R, RecordOperation O>
class RecordRegisteredUseCase
{
public:
    explicit RecordRegisteredUseCase(std::shared_ptr<RecordLookupRepository<R>> /*repository*/) {}
};

// The use cases of a list: pages, archive, restore and delete.
template<RecordLayers R>
struct RecordListUseCases
{
    std::shared_ptr<GetRecordsUseCase<R, RecordList::active>> get;
    std::shared_ptr<GetRecordsUseCase<R, RecordList::archived>> getArchived;
    std::shared_ptr<RecordTextActionUseCase<R, RecordTextAction::remove>> remove;
    std::shared_ptr<RecordTextActionUseCase<R, RecordTextAction::archive>> archive;
    std::shared_ptr<UnarchiveRecordUseCase<R>> unarchive;
};

// The seven use cases under one feature's names, for the controller's constructor.
template<RecordTypes R>
struct RecordUseCases
{
    std::shared_ptr<GetRecordsUseCase<R, RecordList::active>> get;
    std::shared_ptr<GetRecordsUseCase<R, RecordList::archived>> getArchived;
    std::shared_ptr<CreateRecordUseCase<R>> create;
    std::shared_ptr<UpdateRecordUseCase<R>> update;
    std::shared_ptr<RecordTextActionUseCase<R, RecordTextAction::remove>> remove;
    std::shared_ptr<RecordTextActionUseCase<R, RecordTextAction::archive>> archive;
    std::shared_ptr<UnarchiveRecordUseCase<R>> unarchive;
};
