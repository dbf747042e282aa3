/*
 * Stores an id as 16 bytes when it is a dashed UUID in one letter case, and as text otherwise, so
 * that a UUID comes back as it was written. The constructors start with a default m_text and try
 * readUuid; only when that fails do they store the text. m_form tells which member holds the
 * value, and toString, equals and hash check it before they read either.
 */
#include "core/utils/compact_id.h"

#include <cstring>
#include <utility>

namespace {
constexpr int uuidLength = 36;

bool isDash(int position)
{
    return position == 8 || position == 13 || position == 18 || position == 23;
}

// The case flags are set by letters only and never cleared, so they add up over the whole text.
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
// A 64-bit finaliser (splitmix64): every input bit reaches the low bits a hash
// table indexes by.
quint64 mixed(quint64 x)
{
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    x ^= x >> 31;
    return x;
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
        // Two digits share a byte, the high one first: 3 then f stores 0x30, then 0x3F.
        bytes[nibble / 2] = static_cast<unsigned char>(bytes[nibble / 2] | (nibble % 2 ? value : value << 4));
        ++nibble;
    }
    // Mixed case would not come back as written.
    if (lower && upper)
        return false;
    // Done only after every check: a failed read must leave m_text alive, since the constructors
    // then assign to it. Its destructor runs before the bytes are built.
    m_text.~CompactTextStorage();
    new (&m_uuid) std::array<unsigned char, 16>(bytes);
    // A UUID of digits only sets neither flag and takes the lower form, which prints the same.
    m_form = upper ? UpperUuid : LowerUuid;
    return true;
}

QString CompactIdValue::toString() const
{
    if (m_form == Text)
        return m_text.toString();
    const char *digits = m_form == UpperUuid ? "0123456789ABCDEF" : "0123456789abcdef";
    // Left uninitialised because the loop writes all 36 positions.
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
    // A null text equals any empty one.
    if (m_form == Text)
        return !m_text.isNull() ? m_text.view() == other : other.isEmpty();
    return other.size() == uuidLength && CompactIdValue(other) == *this;
}

size_t CompactIdValue::hash(size_t seed) const
{
    if (m_form != Text) {
        quint64 halves[2];
        // The form is not hashed, so the upper and lower spellings of one UUID hash alike.
        std::memcpy(halves, m_uuid.data(), sizeof halves);
        return size_t(mixed(mixed(quint64(seed) ^ halves[0]) ^ halves[1]));
    }
    quint64 low = 0, high = 0;
    if (m_text.inPlaceWords(low, high))
        return size_t(mixed(quint64(seed) ^ (low * 0x9E3779B97F4A7C15ULL) ^ high));
    // A longer text: its units eight bytes at a time, the length folded in.
    const QStringView text = m_text.view();
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.utf16());
    std::size_t left = static_cast<std::size_t>(text.size()) * sizeof(char16_t);
    quint64 h = quint64(seed) ^ (quint64(left) * 0x9E3779B97F4A7C15ULL);
    for (; left >= 8; left -= 8, bytes += 8) {
        quint64 word;
        std::memcpy(&word, bytes, 8);
        h = mixed(h ^ word);
    }
    // A rest shorter than a word is padded with zeros: 37 units are 74 bytes, nine words and 2
    // bytes over.
    if (left > 0) {
        quint64 word = 0;
        std::memcpy(&word, bytes, left);
        h = mixed(h ^ word);
    }
    return size_t(mixed(h));
}
