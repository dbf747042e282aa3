#pragma once

#include "support/test_backend.h"
#include "support/test_fixtures.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ServiceLocator;
class WorkOrderTempStockController;

namespace TempStockTest {

using Json = nlohmann::ordered_json;

// What a task threw, or nothing when it completed. QCoro::waitFor never returns
// from a task that throws, so a test awaits this instead.
template<class T>
QCoro::Task<std::optional<QString>> failureOf(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

// A processing stock as the service sends it, with the given keys replaced.
Json stock(const QString &id, const Json &overrides = Json::object());

// The stock routes of the service over two lists the test fills in: pages cut by
// "pageNumber" and "pageSize" (and the work-order filter), PUT storing the body's
// values into the record and echoing it, bulk marking answering the scripted reply.
class StockServer
{
public:
    StockServer();

    TestBackend &backend() { return m_backend; }
    QList<Json> active;
    QList<Json> converted;

    // When set, the pagination routes answer this instead.
    std::optional<ScriptedResponse> activeFailure;
    // When set, PUT answers this instead of the echo.
    std::optional<ScriptedResponse> putFailure;
    ScriptedResponse bulkReply = ScriptedResponse::empty(204);
    // When set, answers the marks instead of bulkReply (to act, then lose the answer).
    std::function<ScriptedResponse(const ReceivedRequest &)> onBulk;
    // When set, a mark moves the records to the Sent list as the service does.
    bool marksMoveRecords = false;
    void markSent(const Json &body);
    // Runs before a pagination request is answered (to change things mid-fetch).
    std::function<void(const ReceivedRequest &)> beforePage;
    // How long the answer to a page number waits, in milliseconds.
    std::function<int(int pageNumber)> pageDelayMs;

    QList<ReceivedRequest> requestsTo(const QString &path) const;

private:
    ScriptedResponse page(const QList<Json> &records, const ReceivedRequest &request) const;
    ScriptedResponse dispatch(const ReceivedRequest &request);

    TestBackend m_backend;
};

// A private preference store, an export folder, a signed-in user and the registered
// feature over the stock server.
class Environment
{
public:
    Environment();
    ~Environment();

    StockServer &server() { return m_server; }
    WorkOrderTempStockController &controller() { return *m_controller; }
    ServiceLocator &locator() { return *m_locator; }
    QString exportDir() const { return m_exportDir.path(); }
    void signIn(const QString &userId, const QString &companyId);
    void signOut();
    QString journalFolder() const { return m_journal.path(); }
    // A program started again: a controller of its own on the same journal.
    std::shared_ptr<WorkOrderTempStockController> restartedController();
    // As restartedController, held by nothing but the answer.
    std::shared_ptr<WorkOrderTempStockController> soleController();

private:
    TestPreferences m_prefs;
    StockServer m_server;
    QTemporaryDir m_exportDir;
    QTemporaryDir m_journal;
    std::unique_ptr<ServiceLocator> m_locator;
    std::vector<std::unique_ptr<ServiceLocator>> m_restarted;
    std::shared_ptr<WorkOrderTempStockController> m_controller;
};

} // namespace TempStockTest
