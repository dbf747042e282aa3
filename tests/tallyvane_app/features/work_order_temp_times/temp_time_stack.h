#pragma once

#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"

#include <nlohmann/json.hpp>

#include <QList>
#include <QObject>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

// The processing-time road from the controller down to a scripted back end: real
// use cases, repositories, data sources and API client, with the service's records
// held here and served page by page as the request body asks.
class TempTimeStack
{
public:
    using Json = nlohmann::ordered_json;

    static inline const QString activePath = QStringLiteral("/api/WorkOrderTempTimes/pagination");
    static inline const QString convertedPath = QStringLiteral(
        "/api/WorkOrderTempTimes/pagination/converted-temp-times");
    static inline const QString bulkCreatePath = QStringLiteral("/api/WorkOrderTimes/bulk-create");
    static inline const QString createPath = QStringLiteral("/api/WorkOrderTimes/create");
    static inline const QString workOrderTimesPath = QStringLiteral("/api/WorkOrderTimes/pagination");
    static inline const QString bulkSentPath = QStringLiteral(
        "/api/WorkOrderTempTimes/workordertemptimes/bulk-update-sent");

    TempTimeStack();
    ~TempTimeStack();

    // The page of records a pagination request body asks for.
    static Json pageOf(const QList<Json> &records, const Json &request);

    TestBackend &backend() { return *m_backend; }
    PreferenceStore &preferences();
    WorkOrderTempTimeController &controller() { return *m_controller; }
    // A shown screen's context (totals are saved only while a screen is shown).
    ViewContext context() const { return ViewContext(m_screen.get()); }
    QObject *screen() const { return m_screen.get(); }

    // Records served by the Active and Sent lists; a PUT answers the record it names.
    QList<Json> active;
    QList<Json> converted;
    // The work-order times the bulk creations made, as the service lists them.
    QList<Json> workOrderTimes;
    // Answers a bulk creation; the default makes its items and answers 200. A test
    // scripting faults calls createItems itself to act before it answers.
    std::function<ScriptedResponse(const ReceivedRequest &)> onBulkCreate;
    void createItems(const Json &body);
    // Marks records sent: they leave the Active list for the Sent list.
    std::function<ScriptedResponse(const ReceivedRequest &)> onBulkSent;
    // When set, a mark moves the records from the Active list to the Sent list as the
    // service does; by default the lists stay as the test set them.
    bool marksMoveRecords = false;
    void markSent(const Json &body);
    // Where the controller keeps its send journals.
    QString journalFolder() const { return m_journal.path(); }
    // A second workstation on the same service: its own controller and journal.
    std::shared_ptr<WorkOrderTempTimeController>
    makeController(const QString &journalFolder,
                   std::chrono::milliseconds receiveTimeout = std::chrono::seconds(30));
    // Called with each page request before it is answered.
    std::function<void(int pageNumber)> onActivePage;

    // Only the requests to these paths, as "METHOD path".
    QStringList requestLines(const QStringList &paths = {}) const;
    // The bodies of the requests to one path, in order.
    QList<Json> bodies(const QByteArray &method, const QString &path) const;

private:
    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
    QTemporaryDir m_journal;
    std::unique_ptr<QObject> m_screen;
    std::shared_ptr<WorkOrderTempTimeController> m_controller;
};
