/*
 * Holds the database layout as SQL text and brings a file to the current version, either from
 * nothing with create() or step by step with upgrade(). Both finish with the same list indexes and
 * write the version into user_version, which Database reads at the next start to choose between
 * them. Neither opens a transaction: Database wraps each call in one, so tables and version number
 * are committed together. A change to the layout needs an edit in the statements for new files and
 * a step in upgrade() for existing ones.
 */
#include "storage/schema.h"

namespace {

// Run from top to bottom, with each table after those it references and each index after its
// table. Columns ending in _ms are integers beside a text time, and the list indexes order by
// them. UNIQUE with COLLATE NOCASE makes codes, numbers and user names clash regardless of ASCII
// case, so "ab1" is refused when "AB1" exists. The REFERENCES clauses bind only on connections
// that turn foreign_keys on, as Database does. Some id columns have none, such as product_id in
// product_usages, so SQLite does not check those values.
const char *const statements[] = {
    R"(CREATE TABLE settings (
        key TEXT PRIMARY KEY,
        value BLOB NOT NULL))",
    R"(CREATE TABLE companies (
        id INTEGER PRIMARY KEY,
        name TEXT NOT NULL,
        code TEXT NOT NULL UNIQUE COLLATE NOCASE,
        description TEXT,
        archived INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE roles (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL UNIQUE,
        priority INTEGER NOT NULL))",
    R"(CREATE TABLE role_claims (
        role_id TEXT NOT NULL REFERENCES roles(id) ON DELETE CASCADE,
        claim TEXT NOT NULL,
        PRIMARY KEY (role_id, claim)))",
    R"(CREATE TABLE users (
        id TEXT PRIMARY KEY,
        user_name TEXT NOT NULL UNIQUE COLLATE NOCASE,
        password_hash TEXT,
        first_name TEXT,
        last_name TEXT,
        email TEXT,
        phone_number TEXT,
        role_id TEXT NOT NULL REFERENCES roles(id),
        company_id INTEGER REFERENCES companies(id),
        licensee_id TEXT,
        tenant_id TEXT,
        locked INTEGER NOT NULL DEFAULT 0,
        security_stamp TEXT NOT NULL DEFAULT (lower(hex(randomblob(16))))))",
    R"(CREATE TABLE password_resets (
        token_hash BLOB PRIMARY KEY,
        user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
        expires_ms INTEGER NOT NULL))",
    R"(CREATE TABLE classifications (
        id TEXT PRIMARY KEY,
        code TEXT NOT NULL UNIQUE COLLATE NOCASE,
        description TEXT,
        archived INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE work_centres (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        code TEXT NOT NULL UNIQUE COLLATE NOCASE,
        description TEXT,
        is_default INTEGER NOT NULL DEFAULT 0,
        archived INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE trades_persons (
        id TEXT PRIMARY KEY,
        number TEXT NOT NULL UNIQUE COLLATE NOCASE,
        company_id INTEGER REFERENCES companies(id),
        user_id TEXT NOT NULL REFERENCES users(id),
        classification_id TEXT NOT NULL REFERENCES classifications(id),
        work_centre_id TEXT NOT NULL REFERENCES work_centres(id),
        archived INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE readers (
        id TEXT PRIMARY KEY,
        name TEXT,
        number TEXT NOT NULL UNIQUE COLLATE NOCASE,
        mac_address TEXT,
        company_id INTEGER NOT NULL REFERENCES companies(id),
        archived INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE work_orders (
        id TEXT PRIMARY KEY,
        number TEXT NOT NULL UNIQUE COLLATE NOCASE,
        number_digit INTEGER NOT NULL,
        description TEXT,
        company_id INTEGER NOT NULL REFERENCES companies(id)))",
    R"(CREATE TABLE operations (
        id TEXT PRIMARY KEY,
        work_order_id TEXT NOT NULL REFERENCES work_orders(id),
        number TEXT NOT NULL,
        number_digit INTEGER NOT NULL))",
    R"(CREATE TABLE products (
        id TEXT PRIMARY KEY,
        name TEXT NOT NULL,
        description TEXT NOT NULL DEFAULT '',
        image TEXT NOT NULL DEFAULT '',
        active INTEGER NOT NULL DEFAULT 1,
        tags TEXT NOT NULL DEFAULT '',
        slug TEXT NOT NULL DEFAULT '',
        company_id INTEGER NOT NULL REFERENCES companies(id),
        stock REAL NOT NULL DEFAULT 0))",
    R"(CREATE TABLE product_usages (
        id TEXT PRIMARY KEY,
        work_order_id TEXT NOT NULL REFERENCES work_orders(id),
        user_id TEXT REFERENCES users(id),
        user_number TEXT,
        product_id TEXT NOT NULL,
        quantity_issued INTEGER NOT NULL,
        quantity_returned INTEGER,
        quantity_used INTEGER NOT NULL,
        usage_date TEXT NOT NULL,
        usage_ms INTEGER NOT NULL,
        notes TEXT))",
    R"(CREATE TABLE raw_times (
        id TEXT PRIMARY KEY,
        reader_id TEXT REFERENCES readers(id),
        trades_person_id TEXT REFERENCES trades_persons(id),
        work_order_id TEXT REFERENCES work_orders(id),
        operation_id TEXT REFERENCES operations(id),
        time TEXT NOT NULL,
        time_ms INTEGER NOT NULL,
        type TEXT))",
    R"(CREATE TABLE temp_times (
        id TEXT PRIMARY KEY,
        trades_person_id TEXT NOT NULL REFERENCES trades_persons(id),
        work_order_id TEXT NOT NULL REFERENCES work_orders(id),
        operation_number TEXT NOT NULL DEFAULT '',
        operation_id TEXT REFERENCES operations(id),
        classification_id TEXT REFERENCES classifications(id),
        work_centre_id TEXT REFERENCES work_centres(id),
        start_time TEXT,
        start_ms INTEGER,
        start_record_id TEXT,
        start_reader_id TEXT,
        end_time TEXT,
        end_record_id TEXT,
        end_reader_id TEXT,
        hours REAL NOT NULL DEFAULT 0,
        total REAL NOT NULL DEFAULT 0,
        daily_total REAL NOT NULL DEFAULT 0,
        sent INTEGER NOT NULL DEFAULT 0,
        send_time TEXT,
        converted INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE INDEX temp_times_by_start ON temp_times (converted, start_ms))",
    R"(CREATE TABLE temp_stocks (
        id TEXT PRIMARY KEY,
        trades_person_id TEXT REFERENCES trades_persons(id),
        work_order_id TEXT NOT NULL REFERENCES work_orders(id),
        work_centre_id TEXT REFERENCES work_centres(id),
        part_number TEXT NOT NULL,
        quantity INTEGER NOT NULL,
        status INTEGER NOT NULL,
        scan_time TEXT,
        scan_ms INTEGER,
        sent INTEGER NOT NULL DEFAULT 0,
        send_time TEXT,
        converted INTEGER NOT NULL DEFAULT 0,
        notes TEXT))",
    R"(CREATE INDEX temp_stocks_by_scan ON temp_stocks (converted, scan_ms))",
    R"(CREATE TABLE work_order_times (
        id TEXT PRIMARY KEY,
        operation_number TEXT NOT NULL DEFAULT '',
        work_order_id TEXT NOT NULL REFERENCES work_orders(id),
        user_id TEXT,
        user_number TEXT,
        classification_id TEXT,
        work_centre_id TEXT,
        start_time TEXT,
        start_ms INTEGER,
        end_time TEXT,
        hours REAL NOT NULL DEFAULT 0,
        total REAL NOT NULL DEFAULT 0,
        daily_total REAL NOT NULL DEFAULT 0,
        batch_number TEXT,
        batch_id TEXT,
        archived INTEGER NOT NULL DEFAULT 0))",
};

// Each list's filter and order, so a list is walked in order along its index instead of sorted.
const char *const listIndexes[] = {
    "CREATE INDEX IF NOT EXISTS temp_times_listed ON temp_times (converted, start_ms, id)",
    "CREATE INDEX IF NOT EXISTS temp_stocks_listed ON temp_stocks (converted, scan_ms, id)",
    "CREATE INDEX IF NOT EXISTS work_order_times_listed ON work_order_times (archived, start_ms, id)",
    "CREATE INDEX IF NOT EXISTS raw_times_listed ON raw_times (time_ms, id)",
    "CREATE INDEX IF NOT EXISTS product_usages_listed ON product_usages (work_order_id, usage_ms, id)",
    "CREATE INDEX IF NOT EXISTS products_listed ON products (name, id)",
};

// Shared by both paths, and IF NOT EXISTS lets it run on a file that already has some of the
// indexes. The tables must exist first. Each index ends in id, which settles the order of rows
// with equal times or names, so a list cut into pages keeps one stable order.
void createListIndexes(const Sql &sql)
{
    for (const char *statement : listIndexes)
        sql.run(QString::fromUtf8(statement));
}

} // namespace

// from is the version found in the file: at least 1, since Database sends 0 to create(), and below
// the current one.
void Schema::upgrade(const Sql &sql, int from)
{
    // The steps are separate ifs in rising order, so an old file passes through each one it lacks:
    // version 1 runs both, version 2 only the index step. A new step belongs after these, with its
    // own bound.
    if (from < 2) {
        // Tokens issued before the stamp existed carry none, so they stop being accepted.
        sql.run(QStringLiteral("ALTER TABLE users ADD COLUMN security_stamp TEXT NOT NULL "
                               "DEFAULT ''"));
        // A second statement is needed because SQLite does not accept an expression such as
        // randomblob as the default of an added column. The expression is evaluated for each row,
        // so every user gets a different stamp.
        sql.run(QStringLiteral("UPDATE users SET security_stamp = ") + newStampSql());
    }
    if (from < 3)
        createListIndexes(sql);
    sql.run(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

QString Schema::newStampSql()
{
    // Gives an SQL expression to paste into a statement, not a stamp; bound as a value it would be
    // stored as this very text. SQLite turns 16 random bytes into 32 lowercase hex digits each
    // time it evaluates it. The default of security_stamp in the users table spells out the same
    // expression, so the two should change together.
    return QStringLiteral("lower(hex(randomblob(16)))");
}

// Meant for an empty file only: the tables are created without IF NOT EXISTS, so running it over
// an existing layout fails at the first one.
void Schema::create(const Sql &sql)
{
    for (const char *statement : statements)
        sql.run(QString::fromUtf8(statement));
    createListIndexes(sql);
    // A new SQLite file reports user_version 0. Without this line the next start would take the
    // file for new and try to create the tables again.
    sql.run(QStringLiteral("PRAGMA user_version = %1").arg(version));
}
