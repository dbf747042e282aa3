/*
 * Carries the database's error text and recognises a constraint failure by searching that text,
 * whatever its case.
 */
#include "storage/sql_failure.h"

SqlFailure::SqlFailure(const QString &text) : std::runtime_error(text.toStdString()) {}

bool SqlFailure::isConstraint() const
{
    return QString::fromUtf8(what()).contains(QLatin1String("constraint failed"), Qt::CaseInsensitive);
}
