#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <optional>
#include <string>

// How a text type of a record's reads: like a QString, or, when Nullable, like the
// std::optional<QString> it stands for, so callers written for those compile unchanged.
// A Nullable text tells null and empty apart; the other compares a null text equal to
// an empty one, as QString does. Self gives isNull(), isEmpty(), toString() and
// equals(QStringView).
template<typename Self, bool Nullable>
class TextReadSide
{
public:
    // Only a plain text reads as a QString: a nullable one, as std::optional<QString>,
    // reads as a QString only through *, value() or value_or(), so a null text can
    // never turn into an empty one unseen.
    operator QString() const requires(!Nullable) { return self().toString(); }
    QString trimmed() const requires(!Nullable) { return self().toString().trimmed(); }
    std::string toStdString() const requires(!Nullable) { return self().toString().toStdString(); }
    QByteArray toUtf8() const requires(!Nullable) { return self().toString().toUtf8(); }

    // As std::optional<QString>, for the nullable texts.
    explicit operator bool() const requires Nullable { return !self().isNull(); }
    bool has_value() const requires Nullable { return !self().isNull(); }
    QString operator*() const requires Nullable { return self().toString(); }
    QString value() const requires Nullable
    {
        if (self().isNull())
            throw std::bad_optional_access();
        return self().toString();
    }
    QString value_or(const QString &fallback) const requires Nullable
    {
        return self().isNull() ? fallback : self().toString();
    }
    // text->trimmed(): the text is made once and lives as long as the expression.
    struct Arrow
    {
        QString text;
        const QString *operator->() const { return &text; }
    };
    Arrow operator->() const requires Nullable { return Arrow{self().toString()}; }
    operator std::optional<QString>() const requires Nullable
    {
        if (self().isNull())
            return std::nullopt;
        return self().toString();
    }

    friend bool operator==(const Self &a, QStringView b) { return a.matches(b); }
    friend bool operator==(const Self &a, const QString &b)
    {
        if constexpr (Nullable) {
            if (a.isNull())
                return false;
        }
        return a.equals(QStringView(b));
    }
    friend bool operator==(const Self &a, QLatin1String b) { return a.matches(QString(b)); }
    friend bool operator==(const Self &a, const char *utf8) { return a.matches(QString::fromUtf8(utf8)); }
    friend bool operator==(const Self &a, const std::optional<QString> &b)
    {
        if (!b)
            return Nullable ? a.isNull() : a.isEmpty();
        return a == *b;
    }
    friend bool operator==(const Self &a, std::nullopt_t) requires Nullable { return a.isNull(); }

private:
    const Self &self() const { return static_cast<const Self &>(*this); }
    bool matches(QStringView b) const
    {
        if constexpr (Nullable) {
            if (self().isNull())
                return false;
        }
        return self().equals(b);
    }
};
