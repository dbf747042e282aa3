#include "core/utils/compact_id.h"

#include <utility>

namespace {
constexpr int uuidLength = 36;

bool isDash(int position)
{
    return position == 8 || position == 13 || position == 18 || position == 23;
}

int hexValue(char16_t c, bool &lower, bool &upper)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f') {
        lower = true;
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        upper = true;
        return c - u'A' + 10;
    }
    return -1;
}
} // namespace

CompactIdValue::CompactIdValue(const QString &text) : m_text()
{
    if (!readUuid(QStringView(text)))
        m_text = CompactTextStorage(text);
}

CompactIdValue::CompactIdValue(QStringView text) : m_text()
{
    if (!readUuid(text))
        m_text = CompactTextStorage(text);
}

CompactIdValue::CompactIdValue(const CompactIdValue &other) : m_form(other.m_form)
{
    if (m_form == Text)
        new (&m_text) CompactTextStorage(other.m_text);
    else
        new (&m_uuid) std::array<unsigned char, 16>(other.m_uuid);
}

CompactIdValue::CompactIdValue(CompactIdValue &&other) noexcept : m_form(other.m_form)
{
    if (m_form == Text)
        new (&m_text) CompactTextStorage(std::move(other.m_text));
    else
        new (&m_uuid) std::array<unsigned char, 16>(other.m_uuid);
}

CompactIdValue &CompactIdValue::operator=(const CompactIdValue &other)
{
    if (this != &other) {
        CompactIdValue copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CompactIdValue &CompactIdValue::operator=(CompactIdValue &&other) noexcept
{
    if (this != &other) {
        this->~CompactIdValue();
        new (this) CompactIdValue(std::move(other));
    }
    return *this;
}

CompactIdValue::~CompactIdValue()
{
    if (m_form == Text)
        m_text.~CompactTextStorage();
}

bool CompactIdValue::readUuid(QStringView text)
{
    if (text.size() != uuidLength)
        return false;
    std::array<unsigned char, 16> bytes{};
    bool lower = false, upper = false;
    int nibble = 0;
    for (int i = 0; i < uuidLength; ++i) {
        const char16_t c = text[i].unicode();
        if (isDash(i)) {
            if (c != u'-')
                return false;
            continue;
        }
        const int value = hexValue(c, lower, upper);
        if (value < 0)
            return false;
        bytes[nibble / 2] = static_cast<unsigned char>(bytes[nibble / 2] | (nibble % 2 ? value : value << 4));
        ++nibble;
    }
    // Mixed case would not come back as written.
    if (lower && upper)
        return false;
    m_text.~CompactTextStorage();
    new (&m_uuid) std::array<unsigned char, 16>(bytes);
    m_form = upper ? UpperUuid : LowerUuid;
    return true;
}

QString CompactIdValue::toString() const
{
    if (m_form == Text)
        return m_text.toString();
    const char *digits = m_form == UpperUuid ? "0123456789ABCDEF" : "0123456789abcdef";
    QString out(uuidLength, Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    int nibble = 0;
    for (int i = 0; i < uuidLength; ++i) {
        if (isDash(i)) {
            to[i] = u'-';
            continue;
        }
        const unsigned char byte = m_uuid[nibble / 2];
        to[i] = static_cast<char16_t>(digits[nibble % 2 ? byte & 0xF : byte >> 4]);
        ++nibble;
    }
    return out;
}

bool CompactIdValue::equals(QStringView other) const
{
    if (m_form == Text)
        return !m_text.isNull() ? m_text.view() == other : other.isEmpty();
    return other.size() == uuidLength && CompactIdValue(other) == *this;
}

size_t CompactIdValue::hash(size_t seed) const
{
    if (m_form == Text)
        return qHash(m_text.view(), seed);
    quint64 halves[2];
    std::memcpy(halves, m_uuid.data(), sizeof halves);
    return qHash(halves[0] ^ (halves[1] * 0x9E3779B97F4A7C15ULL), seed);
}
