#pragma once

#include "core/utils/text_pool.h"
#include "core/utils/text_read_side.h"

#include <QHashFunctions>

#include <optional>

// A text that repeats across many records, held as the number of its one pooled copy:
// four bytes, copied without a reference count, compared by number, read as the
// QString itself. The Nullable form stands in for std::optional<QString>.
template<bool Nullable>
class BasicInternedText : public TextReadSide<BasicInternedText<Nullable>, Nullable>
{
public:
    BasicInternedText() = default;
    BasicInternedText(const QString &text) : m_number(numberOf(TextPool::intern(text))) {}
    BasicInternedText(const char *utf8) : m_number(numberOf(TextPool::intern(QString::fromUtf8(utf8)))) {}
    BasicInternedText(const std::optional<QString> &text) : m_number(text ? numberOf(TextPool::intern(*text)) : 0)
    {
    }
    BasicInternedText(std::nullopt_t) requires Nullable {}
    explicit BasicInternedText(QStringView text) : m_number(numberOf(TextPool::intern(text))) {}
    template<bool Other>
    requires(Other != Nullable) BasicInternedText(const BasicInternedText<Other> &other) : m_number(other.m_number)
    {
    }
    // A text already pooled, as TextPool::intern gave it.
    static BasicInternedText fromPooled(const QString *pooled)
    {
        BasicInternedText out;
        out.m_number = numberOf(pooled);
        return out;
    }

    // The pooled copy, nullptr for a null text.
    const QString *pooled() const { return TextPool::at(m_number); }
    // The pooled copy's number: equal for equal texts, 0 for null, 1 for empty.
    quint32 number() const { return m_number; }
    bool isNull() const { return m_number == 0; }
    bool isEmpty() const { return m_number <= emptyNumber; }
    const QString &text() const { return m_number ? *pooled() : empty(); }
    QStringView view() const { return m_number ? QStringView(*pooled()) : QStringView(); }
    operator QStringView() const requires(!Nullable) { return view(); }
    QString toString() const { return text(); }
    bool equals(QStringView other) const { return view() == other; }

    friend bool operator==(const BasicInternedText &a, const BasicInternedText &b)
    {
        if (a.m_number == b.m_number)
            return true;
        // Equal texts share one entry; only null and empty can differ in number.
        return !Nullable && a.isEmpty() && b.isEmpty();
    }
    friend size_t qHash(const BasicInternedText &text, size_t seed = 0) { return qHash(text.view(), seed); }

private:
    template<bool>
    friend class BasicInternedText;
    static constexpr quint32 emptyNumber = 1;
    static quint32 numberOf(const QString *pooled) { return TextPool::numberOf(pooled); }
    static const QString &empty()
    {
        static const QString none;
        return none;
    }
    quint32 m_number = 0;
};
static_assert(sizeof(BasicInternedText<false>) == 4);

using InternedText = BasicInternedText<false>;
using NullableInternedText = BasicInternedText<true>;
