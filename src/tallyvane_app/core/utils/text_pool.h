#pragma once

#include <QString>
#include <QStringView>

// The one copy of each text that repeats across many records (a person, a work
// centre, a code). Entries live as long as the program: what repeats is bounded by
// the business's people and places, not by the rows read. Safe from any thread.
namespace TextPool {

// The pooled text equal to text, added when new. A null text gives nullptr.
const QString *intern(QStringView text);
const QString *intern(const QString &text);

} // namespace TextPool
