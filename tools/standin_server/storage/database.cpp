#include "storage/database.h"

#include "core/host_system.h"
#include "storage/schema.h"
#include "storage/transaction.h"

#include <QFile>
#include <QSqlError>
#include <QUuid>

#include <sodium.h>

namespace {

// The files hold password hashes and the token signing key: only their owner may read them.
// SQLite gives new -wal and -shm files the mode of the database file, but reuses ones left
// by an earlier run as they are, so those are set too.
void makePrivateFiles(const QString &path)
{
    if (!HostSystem::makeOwnerOnly(path))
        throw SqlFailure(QStringLiteral("cannot create ") + path);
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString side = path + QLatin1String(suffix);
        switch (HostSystem::makeExistingOwnerOnly(side)) {
        case HostSystem::Existing::made:
        case HostSystem::Existing::missing: break;
        case HostSystem::Existing::unopened: throw SqlFailure(QStringLiteral("cannot open ") + side);
        case HostSystem::Existing::unchanged:
            throw SqlFailure(QStringLiteral("cannot make ") + side + QStringLiteral(" private"));
        }
    }
}

QSqlDatabase openConnection(const QString &connection, const QString &path)
{
    makePrivateFiles(path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    if (!db.open())
        throw SqlFailure(QStringLiteral("cannot open ") + path + QStringLiteral(": ") + db.lastError().text());
    return db;
}

} // namespace

Database::Database(const QString &path)
    : m_path(path),
      m_connection(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_sql(openConnection(m_connection, path))
{
    m_sql.run(QStringLiteral("PRAGMA foreign_keys = ON"));
    m_sql.run(QStringLiteral("PRAGMA journal_mode = WAL"));
    const int version = m_sql.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (version == 0) {
        Transaction transaction(m_sql.database());
        Schema::create(m_sql);
        transaction.commit();
        m_isNew = true;
    } else if (version < Schema::version) {
        Transaction transaction(m_sql.database());
        Schema::upgrade(m_sql, version);
        transaction.commit();
    }
}

Database::~Database()
{
    {
        QSqlDatabase db = m_sql.database();
        db.close();
    }
    m_sql = Sql(QSqlDatabase());
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase Database::openReader(const QString &name) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(m_path);
    // A reader never writes, and waits out the rare moments the writer holds the WAL index.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        throw SqlFailure(QStringLiteral("cannot open ") + m_path + QStringLiteral(": ") + db.lastError().text());
    return db;
}

QByteArray Database::signingKey()
{
    const QVariant stored = m_sql.scalar(
        QStringLiteral("SELECT value FROM settings WHERE key = 'token_signing_key'"));
    if (!stored.isNull())
        return stored.toByteArray();
    QByteArray key(32, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    m_sql.run(QStringLiteral("INSERT INTO settings (key, value) VALUES ('token_signing_key', ?)"), {key});
    return key;
}
