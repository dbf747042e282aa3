#pragma once

#include "core/utils/compact_text_storage.h"
#include "core/utils/text_read_side.h"

#include <QHashFunctions>

#include <array>
#include <optional>

// A record id: a canonical UUID text ("8-4-4-4-12" hex digits, all lower or all upper
// case) kept as its 16 bytes, which give the same text back; any other id as a
// CompactTextStorage. Compared and hashed on the bytes, so a lookup by id reads no
// text. The Nullable form stands in for std::optional<QString>.
class CompactIdValue
{
public:
    CompactIdValue() : m_text() {}
    explicit CompactIdValue(const QString &text);
    explicit CompactIdValue(QStringView text);
    // Inline: a list of rows copies its ids without a call each.
    CompactIdValue(const CompactIdValue &other) : m_form(other.m_form)
    {
        if (m_form == Text)
            new (&m_text) CompactTextStorage(other.m_text);
        else
            new (&m_uuid) std::array<unsigned char, 16>(other.m_uuid);
    }
    CompactIdValue(CompactIdValue &&other) noexcept : m_form(other.m_form)
    {
        if (m_form == Text)
            new (&m_text) CompactTextStorage(std::move(other.m_text));
        else
            new (&m_uuid) std::array<unsigned char, 16>(other.m_uuid);
    }
    CompactIdValue &operator=(const CompactIdValue &other)
    {
        if (this != &other) {
            CompactIdValue copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    CompactIdValue &operator=(CompactIdValue &&other) noexcept
    {
        if (this != &other) {
            this->~CompactIdValue();
            new (this) CompactIdValue(std::move(other));
        }
        return *this;
    }
    ~CompactIdValue()
    {
        if (m_form == Text)
            m_text.~CompactTextStorage();
    }

    bool isNull() const { return m_form == Text && m_text.isNull(); }
    bool isEmpty() const { return m_form == Text && m_text.size() == 0; }
    bool isUuid() const { return m_form != Text; }
    QString toString() const;
    bool equals(QStringView other) const;
    // The same for equal ids, and for a null and an empty one; the bytes of a UUID or
    // of the text mixed in place. Every row of a list is looked up by id, so this
    // stays clear of a general string hash.
    size_t hash(size_t seed) const;

    friend bool operator==(const CompactIdValue &a, const CompactIdValue &b)
    {
        if (a.m_form != b.m_form)
            return false;
        if (a.m_form != Text)
            return a.m_uuid == b.m_uuid;
        return a.m_text == b.m_text;
    }

private:
    enum Form : unsigned char { Text, LowerUuid, UpperUuid };
    bool readUuid(QStringView text);

    // The UUID's bytes take the place of the text.
    union
    {
        CompactTextStorage m_text;
        std::array<unsigned char, 16> m_uuid;
    };
    Form m_form = Text;
};
static_assert(sizeof(CompactIdValue) == 18);

template<bool Nullable>
class BasicCompactId : public TextReadSide<BasicCompactId<Nullable>, Nullable>
{
public:
    BasicCompactId() = default;
    BasicCompactId(const QString &text) : m_value(text) {}
    BasicCompactId(const char *utf8) : m_value(QString::fromUtf8(utf8)) {}
    BasicCompactId(const std::optional<QString> &text) : m_value(text ? *text : QString()) {}
    BasicCompactId(std::nullopt_t) requires Nullable {}
    explicit BasicCompactId(QStringView text) : m_value(text) {}

    bool isNull() const { return m_value.isNull(); }
    bool isEmpty() const { return m_value.isEmpty(); }
    bool isUuid() const { return m_value.isUuid(); }
    QString toString() const { return m_value.toString(); }
    bool equals(QStringView other) const { return m_value.equals(other); }

    friend bool operator==(const BasicCompactId &a, const BasicCompactId &b)
    {
        if (a.m_value == b.m_value)
            return true;
        // A plain id that is null equals an empty one, as QString has it.
        return !Nullable && a.isEmpty() && b.isEmpty();
    }
    friend size_t qHash(const BasicCompactId &id, size_t seed = 0) { return id.m_value.hash(seed); }

private:
    CompactIdValue m_value;
};

using CompactId = BasicCompactId<false>;
using NullableCompactId = BasicCompactId<true>;
