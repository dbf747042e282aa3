#pragma once

#include <QString>
#include <QStringView>

#include <cstring>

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
    CompactTextStorage(const CompactTextStorage &other) noexcept;
    CompactTextStorage(CompactTextStorage &&other) noexcept;
    CompactTextStorage &operator=(const CompactTextStorage &other) noexcept;
    CompactTextStorage &operator=(CompactTextStorage &&other) noexcept;
    ~CompactTextStorage() { release(); }

    bool isNull() const { return kind() == Null; }
    bool isInline() const { return kind() != Null && kind() != Shared; }
    qsizetype size() const;
    // Valid while this storage lives and is not assigned.
    QStringView view() const;
    QString toString() const;

    // The raw bytes, for a holder that keeps other content in them (kind() tells).
    static constexpr std::size_t byteCount = 16;

private:
    enum : unsigned char { Null = 0, InlineBase = 1, Shared = InlineBase + inlineCapacity + 1 };
    unsigned char kind() const { return m_bytes[byteCount - 1]; }
    QArrayData *sharedData() const;
    void release() noexcept;
    void adoptShared(QString::DataPointer &&data);
    void setInline(QStringView text);

    alignas(2) unsigned char m_bytes[byteCount];
};
static_assert(sizeof(CompactTextStorage) == 16);
