/*
 * Creates random UUIDs as text, hyphenated but without Qt's usual braces.
 */
#pragma once

#include <QString>
#include <QUuid>

namespace Ids {

inline QString create()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace Ids
