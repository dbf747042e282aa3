/*
 * Begins a transaction on construction and rolls it back on destruction while m_open is still set.
 */
#include "storage/transaction.h"

#include "storage/sql.h"

#include <QSqlError>

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    if (!m_db.transaction())
        throw SqlFailure(m_db.lastError().text());
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_db.commit())
        throw SqlFailure(m_db.lastError().text());
    // Cleared only after a successful commit, so a failed one is still rolled back by the
    // destructor.
    m_open = false;
}
