/*
 * Opens one named SQLite connection per object, runs prepared statements on it and copies the
 * results out as variants. The object keeps just the connection's name, and its methods look the
 * connection up by it, so no database handle is stored between calls.
 */
#include "standin_rows.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

// The random part keeps names apart: addDatabase under a name already in use would replace the
// earlier object's connection.
StandinRows::StandinRows(const QString &databasePath)
    : m_connection(QStringLiteral("standin-rows-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(databasePath);
    // The server keeps writing; this side only looks.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        qWarning("standin rows: cannot open %s: %s", qPrintable(databasePath), qPrintable(db.lastError().text()));
}

StandinRows::~StandinRows()
{
    {
        // The inner block ends this handle before removeDatabase, which warns about a connection
        // still in use; `false` avoids reopening it just to close it.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool StandinRows::isOpen() const
{
    return QSqlDatabase::database(m_connection, false).isOpen();
}

// Binds fill the placeholders in order. Two result columns of the same name share one map entry,
// and the later one wins.
QList<QVariantMap> StandinRows::select(const QString &sql, const QVariantList &binds) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(sql);
    for (const QVariant &bind : binds)
        query.addBindValue(bind);
    QList<QVariantMap> rows;
    if (!query.exec()) {
        qWarning("standin rows: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return rows;
    }
    while (query.next()) {
        QVariantMap row;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), query.value(i));
        rows.append(row);
    }
    return rows;
}

QVariant StandinRows::value(const QString &sql, const QVariantList &binds) const
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(sql);
    for (const QVariant &bind : binds)
        query.addBindValue(bind);
    if (!query.exec()) {
        qWarning("standin rows: %s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
        return {};
    }
    return query.next() ? query.value(0) : QVariant();
}
