#pragma once

#include "list_test_row.h"

#include "qo_widgets/base/t_load_options.h"
#include "qo_widgets/base/t_load_result.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

// One loader request of a test, answered by hand.
class ScriptedRequest : public QObject
{
    Q_OBJECT
public:
    TLoadOptions options;
    std::optional<TLoadResult<ListTestRow>> result;
    QString failure;

    void answer(TLoadResult<ListTestRow> reply);
    void fail(const QString &message);

signals:
    void done();
};

// A page loader whose requests wait until the test answers them, in any order.
class ScriptedPageLoader : public QObject
{
    Q_OBJECT
public:
    // Answers at once from `rows` when set (no waiting).
    std::function<TLoadResult<ListTestRow>(const TLoadOptions &)> immediate;

    std::function<QCoro::Task<TLoadResult<ListTestRow>>(TLoadOptions)> loader();

    int count() const { return int(m_requests.size()); }
    ScriptedRequest *request(int index) const { return m_requests.value(index).get(); }
    ScriptedRequest *last() const { return m_requests.isEmpty() ? nullptr : m_requests.last().get(); }

    // A page of `rows` as a server would cut it.
    static TLoadResult<ListTestRow> page(const QList<ListTestRow> &all, const TLoadOptions &options);
    static QList<ListTestRow> rows(int count, const QString &prefix = QStringLiteral("Row "));

private:
    QCoro::Task<TLoadResult<ListTestRow>> load(TLoadOptions options);

    QList<std::shared_ptr<ScriptedRequest>> m_requests;
};
