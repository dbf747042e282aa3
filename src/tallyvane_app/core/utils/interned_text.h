#pragma once

#include "core/utils/text_pool.h"
#include "core/utils/text_read_side.h"

#include <QHashFunctions>

#include <optional>

// A text that repeats across many records, held as a pointer to its one pooled copy:
// eight bytes, copied without a reference count, compared by address, read as the
// QString itself. The Nullable form stands in for std::optional<QString>.
template<bool Nullable>
class BasicInternedText : public TextReadSide<BasicInternedText<Nullable>, Nullable>
{
public:
    BasicInternedText() = default;
    BasicInternedText(const QString &text) : m_text(TextPool::intern(text)) {}
    BasicInternedText(const char *utf8) : m_text(TextPool::intern(QString::fromUtf8(utf8))) {}
    BasicInternedText(const std::optional<QString> &text) : m_text(text ? TextPool::intern(*text) : nullptr) {}
    BasicInternedText(std::nullopt_t) requires Nullable {}
    explicit BasicInternedText(QStringView text) : m_text(TextPool::intern(text)) {}
    template<bool Other>
    requires(Other != Nullable) BasicInternedText(const BasicInternedText<Other> &other) : m_text(other.pooled())
    {
    }
    // A text already pooled, as TextPool::intern gave it.
    static BasicInternedText fromPooled(const QString *pooled)
    {
        BasicInternedText out;
        out.m_text = pooled;
        return out;
    }

    // The pooled copy, nullptr for a null text.
    const QString *pooled() const { return m_text; }
    bool isNull() const { return m_text == nullptr; }
    bool isEmpty() const { return !m_text || m_text->isEmpty(); }
    const QString &text() const { return m_text ? *m_text : empty(); }
    QStringView view() const { return m_text ? QStringView(*m_text) : QStringView(); }
    operator QStringView() const requires(!Nullable) { return view(); }
    QString toString() const { return text(); }
    bool equals(QStringView other) const { return view() == other; }

    friend bool operator==(const BasicInternedText &a, const BasicInternedText &b)
    {
        if (a.m_text == b.m_text)
            return true;
        // Equal texts share one entry; only null and empty can differ in address.
        return !Nullable && a.isEmpty() && b.isEmpty();
    }
    friend size_t qHash(const BasicInternedText &text, size_t seed = 0) { return qHash(text.view(), seed); }

private:
    static const QString &empty()
    {
        static const QString none;
        return none;
    }
    const QString *m_text = nullptr;
};

using InternedText = BasicInternedText<false>;
using NullableInternedText = BasicInternedText<true>;
