/*
 * Runs a record screen's list loads and record changes through use cases and turns their answers
 * into pages, flags or rows. The controllers build on each other: the lookup loads the active
 * list, the list controller adds the archived list and the row actions, and the last adds create
 * and update for derived controllers. A change starts its use case, awaits an optional answer and
 * shows a success toast only when that answer holds a value. Loads show no toast.
 */
#pragma once

#include "core/records/record_page.h"
#include "core/records/record_use_cases.h"
#include "core/utils/toast_sink.h"

#include <QString>

// The operations a record screen calls, in the data source's three steps. Failures
// were already reported further down (the API client's toast, the data source's
// console line): an empty page, none or false comes back and the controller adds
// nothing. An empty id is never sent: it would address the whole collection.
template<RecordLayers R>
class RecordLookupController
{
public:
    using ViewModel = typename R::ViewModel;

    explicit RecordLookupController(std::shared_ptr<GetRecordsUseCase<R, RecordList::active>> get)
        : m_get(std::move(get))
    {
    }
    virtual ~RecordLookupController() = default;

    QCoro::Task<TLoadResult<ViewModel>> loadMore(TLoadOptions options, ViewContext context)
    {
        // The context can be moved away here because nothing needs it after the await; the row
        // actions pass a copy, since their toast still uses it.
        auto task = m_get->call(RecordPage::searchRequest(options), std::move(context));
        co_return RecordPage::loadResult<ViewModel>(co_await std::move(task));
    }

private:
    std::shared_ptr<GetRecordsUseCase<R, RecordList::active>> m_get;
};

// The success toasts of the row actions.
struct RecordRowToasts
{
    QString archived;
    QString unarchived;
    QString deleted;
    std::optional<QString> title;

    // "Classification archived.", ... titled "Success".
    static RecordRowToasts of(const QString &noun)
    {
        return {noun + QStringLiteral(" archived."), noun + QStringLiteral(" unarchived."),
                noun + QStringLiteral(" deleted."), QStringLiteral("Success")};
    }
};

template<RecordLayers R>
class RecordListController : public RecordLookupController<R>
{
public:
    using ViewModel = typename R::ViewModel;
    using Entity = typename R::Entity;

    // The base copies `get` before the set is moved into m_useCases: bases are initialised ahead
    // of members, so the move cannot empty it first.
    RecordListController(RecordListUseCases<R> useCases, RecordRowToasts toasts)
        : RecordLookupController<R>(useCases.get), m_useCases(std::move(useCases)), m_toasts(std::move(toasts))
    {
    }

    QCoro::Task<TLoadResult<ViewModel>> loadMoreArchived(TLoadOptions options, ViewContext context)
    {
        auto task = m_useCases.getArchived->call(RecordPage::searchRequest(options), std::move(context));
        co_return RecordPage::loadResult<ViewModel>(co_await std::move(task));
    }

    // The parameters are taken by value so that they live in the coroutine across the await; a
    // reference could dangle by the time the toast is shown.
    QCoro::Task<bool> archive(QString id, ViewContext context)
    {
        if (id.isEmpty())
            co_return false;
        auto task = m_useCases.archive->call(std::move(id), context);
        const std::optional<QString> reply = co_await std::move(task);
        // Only the presence of a reply counts: an empty text is still a success. m_toasts is read
        // after the await, so the controller must outlive the call.
        co_return succeeded(reply.has_value(), m_toasts.archived, context);
    }

    QCoro::Task<bool> unarchive(QString id, ViewContext context)
    {
        if (id.isEmpty())
            co_return false;
        auto task = m_useCases.unarchive->call(std::move(id), context);
        // The restored record only serves as the sign of success; the caller gets true or false
        // and no row.
        const std::optional<Entity> restored = co_await std::move(task);
        co_return succeeded(restored.has_value(), m_toasts.unarchived, context);
    }

    // The row action "delete" (a reserved word in C++).
    QCoro::Task<bool> remove(QString id, ViewContext context)
    {
        if (id.isEmpty())
            co_return false;
        auto task = m_useCases.remove->call(std::move(id), context);
        const std::optional<QString> reply = co_await std::move(task);
        co_return succeeded(reply.has_value(), m_toasts.deleted, context);
    }

private:
    // Hands `done` back unchanged, so an action can show its toast and answer in one step; on
    // false it stays silent.
    bool succeeded(bool done, const QString &toast, const ViewContext &context) const
    {
        if (done)
            ToastSink::success(context, toast, m_toasts.title);
        return done;
    }

    RecordListUseCases<R> m_useCases;
    RecordRowToasts m_toasts;
};

// Successes show a toast titled "Success".
template<RecordTypes R>
class RecordController : public RecordListController<R>
{
public:
    using ViewModel = typename R::ViewModel;
    using Entity = typename R::Entity;

    // noun: the record's name in the row-action toasts ("Classification archived.").
    RecordController(RecordUseCases<R> useCases, QString noun)
        : RecordListController<R>(
            {useCases.get, useCases.getArchived, useCases.remove, useCases.archive, useCases.unarchive},
            RecordRowToasts::of(noun)),
          m_useCases(std::move(useCases))
    {
    }

protected:
    // The stored record's row after a success toast, or none.
    QCoro::Task<std::optional<ViewModel>> createRecord(typename R::CreateRequest request, QString toast,
                                                       ViewContext context)
    {
        auto task = m_useCases.create->call(std::move(request), context);
        co_return stored(co_await std::move(task), toast, context);
    }

    QCoro::Task<std::optional<ViewModel>> updateRecord(QString id, typename R::UpdateRequest request,
                                                       QString toast, ViewContext context)
    {
        // An empty id gives the same answer as a failed save, so the caller cannot tell the two
        // apart.
        if (id.isEmpty())
            co_return std::nullopt;
        auto task = m_useCases.update->call(std::move(id), std::move(request), context);
        co_return stored(co_await std::move(task), toast, context);
    }

    const RecordUseCases<R> &useCases() const { return m_useCases; }

private:
    static std::optional<ViewModel> stored(const std::optional<Entity> &entity, const QString &toast,
                                           const ViewContext &context)
    {
        // No entity means no toast and no row, which lets both create and update end here whatever
        // the outcome.
        if (!entity)
            return std::nullopt;
        ToastSink::success(context, toast, QStringLiteral("Success"));
        // The row is made from the entity that came back, not from the request, so it shows the
        // record as answered.
        return ViewModel::fromEntity(*entity);
    }

    // The full set, with create and update; the base holds its own set of the other five, sharing
    // the same use case objects.
    RecordUseCases<R> m_useCases;
};
