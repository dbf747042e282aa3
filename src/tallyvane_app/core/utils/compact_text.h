#pragma once

#include "core/utils/compact_text_storage.h"
#include "core/utils/text_read_side.h"

#include <QHashFunctions>

#include <optional>

// A text of a row that is mostly short and rarely repeats (a work-order number, an id
// that is no UUID): in place up to seven characters, else a share of its QString. The
// Nullable form stands in for std::optional<QString>.
template<bool Nullable>
class BasicCompactText : public TextReadSide<BasicCompactText<Nullable>, Nullable>
{
public:
    BasicCompactText() = default;
    BasicCompactText(const QString &text) : m_storage(text) {}
    BasicCompactText(const char *utf8) : m_storage(QString::fromUtf8(utf8)) {}
    BasicCompactText(const std::optional<QString> &text) : m_storage(text ? *text : QString()) {}
    BasicCompactText(std::nullopt_t) requires Nullable {}
    explicit BasicCompactText(QStringView text) : m_storage(text) {}

    bool isNull() const { return m_storage.isNull(); }
    bool isEmpty() const { return m_storage.size() == 0; }
    qsizetype size() const { return m_storage.size(); }
    // Valid while this text lives and is not assigned.
    QStringView view() const { return m_storage.view(); }
    operator QStringView() const &requires(!Nullable) { return m_storage.view(); }
    QString toString() const { return m_storage.toString(); }
    bool equals(QStringView other) const { return m_storage.view() == other; }

    friend bool operator==(const BasicCompactText &a, const BasicCompactText &b)
    {
        if constexpr (Nullable) {
            if (a.isNull() || b.isNull())
                return a.isNull() == b.isNull();
        }
        return a.view() == b.view();
    }
    friend size_t qHash(const BasicCompactText &text, size_t seed = 0) { return qHash(text.view(), seed); }

private:
    CompactTextStorage m_storage;
};

using CompactText = BasicCompactText<false>;
using NullableCompactText = BasicCompactText<true>;
