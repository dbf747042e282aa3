/*
 * Stands in for a server in the list tests: a load is recorded as a request and its coroutine
 * waits until the test calls answer() or fail() on it. Both store their outcome before emitting
 * done(), because the resumed coroutine reads it. With `immediate` set, the reply is made without
 * waiting.
 */
#include "scripted_page_loader.h"

#include <QCoreApplication>
#include <QCoroSignal>

#include <stdexcept>

void ScriptedRequest::answer(TLoadResult<ListTestRow> reply)
{
    result = std::move(reply);
    emit done();
    // The waiting loader resumes through a queued call: deliver it now, so the
    // test reads the controller's state right after answering.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void ScriptedRequest::fail(const QString &message)
{
    failure = message;
    emit done();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

std::function<QCoro::Task<TLoadResult<ListTestRow>>(TLoadOptions)> ScriptedPageLoader::loader()
{
    QPointer<ScriptedPageLoader> self(this);
    return [self](TLoadOptions options) -> QCoro::Task<TLoadResult<ListTestRow>> {
        return self->load(std::move(options));
    };
}

QCoro::Task<TLoadResult<ListTestRow>> ScriptedPageLoader::load(TLoadOptions options)
{
    auto request = std::make_shared<ScriptedRequest>();
    request->options = options;
    // Recorded before the branch below, so count() and last() also see requests answered at once.
    m_requests.append(request);
    if (immediate)
        co_return immediate(options);
    co_await qCoro(request.get(), &ScriptedRequest::done);
    // No result after done() means that fail() was called; its text travels on as an exception.
    if (!request->result)
        throw std::runtime_error(request->failure.toStdString());
    co_return *request->result;
}

TLoadResult<ListTestRow> ScriptedPageLoader::page(const QList<ListTestRow> &all, const TLoadOptions &options)
{
    QList<ListTestRow> matching;
    for (const ListTestRow &row : all) {
        if (!options.search || row.name.contains(*options.search, Qt::CaseInsensitive))
            matching.append(row);
    }
    // Pages count from 1: page 3 with 10 rows starts at index 20. A start past the end gives an
    // empty page.
    const qsizetype start = qsizetype(options.page - 1) * options.itemsPerPage;
    TLoadResult<ListTestRow> result;
    result.items = matching.mid(start, options.itemsPerPage);
    result.totalItems = int(matching.size());
    return result;
}

QList<ListTestRow> ScriptedPageLoader::rows(int count, const QString &prefix)
{
    QList<ListTestRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({i, prefix + QString::number(i)});
    return rows;
}
