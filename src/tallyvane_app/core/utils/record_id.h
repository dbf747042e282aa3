#pragma once

#include <QHashFunctions>
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <string>

// A record's id as the service gave it: a text of its own type, so an id is not taken
// for another text, keyed and compared as its text.
class RecordId
{
public:
    RecordId() = default;
    RecordId(const QString &text) : m_text(text) {}
    RecordId(const char *utf8) : m_text(QString::fromUtf8(utf8)) {}

    const QString &toString() const { return m_text; }
    operator const QString &() const { return m_text; }
    bool isNull() const { return m_text.isNull(); }
    bool isEmpty() const { return m_text.isEmpty(); }
    std::string toStdString() const { return m_text.toStdString(); }

    friend bool operator==(const RecordId &a, const RecordId &b) { return a.m_text == b.m_text; }
    friend bool operator==(const RecordId &a, const QString &b) { return a.m_text == b; }
    friend bool operator==(const RecordId &a, QStringView b) { return a.m_text == b; }
    friend bool operator==(const RecordId &a, QLatin1String b) { return a.m_text == b; }
    friend bool operator==(const RecordId &a, const char *utf8) { return a.m_text == QString::fromUtf8(utf8); }
    friend size_t qHash(const RecordId &id, size_t seed = 0) { return qHash(id.m_text, seed); }

private:
    QString m_text;
};
