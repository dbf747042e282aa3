#pragma once

#include "storage/sql.h"

#include <QByteArray>
#include <QString>

// The SQLite file of one stand-in: opened once, created with its schema when new.
class Database
{
public:
    explicit Database(const QString &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // True when this run created the schema, so the file still wants its seed.
    bool isNew() const { return m_isNew; }
    const Sql &sql() const { return m_sql; }

    // A new read-only connection to the file, named name, for the calling thread only; it reads
    // beside the connection that writes and sees each write once committed.
    QSqlDatabase openReader(const QString &name) const;
    // A connection name no other database of this process uses, for readers to start from.
    const QString &connectionName() const { return m_connection; }

    // The token signing key, made at random the first time and kept in the file.
    QByteArray signingKey();

private:
    QString m_path;
    QString m_connection;
    Sql m_sql;
    bool m_isNew = false;
};
