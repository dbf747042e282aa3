#pragma once

#include <QString>
#include <QStringView>

#include <cstring>
#include <utility>

// Sixteen bytes that hold a text: up to seven UTF-16 units in place, a longer text as
// a share of a QString's own buffer (no copy in or out), or null. A row of many short
// codes so needs no allocation for them and is read from its own cache lines.
class CompactTextStorage
{
public:
    static constexpr qsizetype inlineCapacity = 7;

    CompactTextStorage() noexcept { std::memset(m_bytes, 0, sizeof m_bytes); }
    // A null QString stays null.
    explicit CompactTextStorage(const QString &text);
    explicit CompactTextStorage(QStringView text);
    // Copies are a memcpy plus a reference count only for a shared buffer; inline, so a
    // row of such texts copies without a call per field.
    CompactTextStorage(const CompactTextStorage &other) noexcept
    {
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        if (kind() == Shared)
            sharedData()->ref();
    }
    CompactTextStorage(CompactTextStorage &&other) noexcept
    {
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        std::memset(other.m_bytes, 0, sizeof other.m_bytes);
    }
    CompactTextStorage &operator=(const CompactTextStorage &other) noexcept
    {
        if (this != &other) {
            CompactTextStorage copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    CompactTextStorage &operator=(CompactTextStorage &&other) noexcept
    {
        if (this != &other) {
            release();
            std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
            std::memset(other.m_bytes, 0, sizeof other.m_bytes);
        }
        return *this;
    }
    ~CompactTextStorage()
    {
        if (kind() == Shared)
            releaseShared();
    }

    bool isNull() const { return kind() == Null; }
    // Equal texts (null apart from empty): a text up to inlineCapacity is always in
    // place with the unused units zero, so in-place texts compare as bytes.
    friend bool operator==(const CompactTextStorage &a, const CompactTextStorage &b)
    {
        if (a.kind() != Shared || b.kind() != Shared)
            return std::memcmp(a.m_bytes, b.m_bytes, sizeof a.m_bytes) == 0;
        return a.view() == b.view();
    }
    bool isInline() const { return kind() != Null && kind() != Shared; }
    // A null or in-place text as two words of its units, unused units zero and the
    // length left out (so null and empty give the same words); false for a shared one.
    bool inPlaceWords(quint64 &low, quint64 &high) const
    {
        if (kind() == Shared)
            return false;
        std::memcpy(&low, m_bytes, 8);
        std::memcpy(&high, m_bytes + 8, 8);
        high &= ~(quint64(0xFF) << 56); // the length byte, last in memory
        return true;
    }
    qsizetype size() const
    {
        if (kind() == Shared) {
            quint32 size = 0;
            std::memcpy(&size, m_bytes + sizeof(QArrayData *), sizeof size);
            return size;
        }
        return kind() == Null ? 0 : kind() - InlineBase;
    }
    // Valid while this storage lives and is not assigned.
    QStringView view() const
    {
        if (kind() == Null)
            return QStringView();
        if (QArrayData *d = sharedData())
            return QStringView(dataStartOf(d), size());
        return QStringView(reinterpret_cast<const char16_t *>(m_bytes), size());
    }
    QString toString() const;

    // The raw bytes, for a holder that keeps other content in them (kind() tells).
    static constexpr std::size_t byteCount = 16;

private:
    enum : unsigned char { Null = 0, InlineBase = 1, Shared = InlineBase + inlineCapacity + 1 };
    unsigned char kind() const { return m_bytes[byteCount - 1]; }
    QArrayData *sharedData() const
    {
        if (kind() != Shared)
            return nullptr;
        QArrayData *d = nullptr;
        std::memcpy(&d, m_bytes, sizeof d);
        return d;
    }
    void release() noexcept
    {
        if (kind() == Shared)
            releaseShared();
        std::memset(m_bytes, 0, sizeof m_bytes);
    }
    void releaseShared() noexcept;
    static char16_t *dataStartOf(QArrayData *d)
    {
        return QTypedArrayData<char16_t>::dataStart(d, alignof(QTypedArrayData<char16_t>::AlignmentDummy));
    }
    void adoptShared(QString::DataPointer &&data);
    void setInline(QStringView text);

    alignas(2) unsigned char m_bytes[byteCount];
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the length byte is the high byte of the second word");
};
static_assert(sizeof(CompactTextStorage) == 16);
