#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

// The last known answer of each permission predicate for each row. A row's first
// check answers true at once and starts the predicate; its answer (false on a
// failure) replaces the guess and announces the row when it differs. Answers for a
// row whose entry was dropped meanwhile are discarded.
class TCrudPermissionCache : public QObject
{
    Q_OBJECT

public:
    using Check = std::function<QCoro::Task<bool>()>;

    explicit TCrudPermissionCache(QObject *parent = nullptr);
    ~TCrudPermissionCache() override;

    // `predicate` null: true, nothing stored.
    bool canPerformSync(const QString &row, const void *predicate, const Check &check);
    // Runs the predicate now (as a press does) and stores its answer.
    QCoro::Task<bool> recheck(QString row, const void *predicate, Check check);

    void drop(const QString &row);
    void clear();
    bool contains(const QString &row) const { return m_answers.contains(row); }

signals:
    void rowChanged(const QString &row);

private:
    QCoro::Task<> update(QString row, const void *predicate, Check check);
    void store(const QString &row, const void *predicate, bool value);

    QHash<QString, QHash<const void *, bool>> m_answers;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
