#pragma once

#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"

#include <nlohmann/json.hpp>

#include <QList>
#include <QObject>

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
    // Called with each page request before it is answered.
    std::function<void(int pageNumber)> onActivePage;

    // Only the requests to these paths, as "METHOD path".
    QStringList requestLines(const QStringList &paths = {}) const;
    // The bodies of the requests to one path, in order.
    QList<Json> bodies(const QByteArray &method, const QString &path) const;

private:
    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
    std::unique_ptr<QObject> m_screen;
    std::shared_ptr<WorkOrderTempTimeController> m_controller;
};
