#include "qo_widgets/widgets/icon/t_icons.h"

#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QSet>

#include <algorithm>
#include <vector>

Q_LOGGING_CATEGORY(lcIcons, "qo.icons")

namespace {
struct CodePoint
{
    QByteArrayView name; // into CodePointTable::text
    char32_t value;
};

// Read once at the first icon: one buffer and a sorted index into it, which costs far less
// to build than a hash of some two thousand strings and holds less.
struct CodePointTable
{
    QByteArray text;
    std::vector<CodePoint> entries;
};

std::optional<char32_t> parseHex(QByteArrayView digits)
{
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    char32_t value = 0;
    for (const char c : digits) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + char32_t(digit);
    }
    return value;
}

const CodePointTable &codePoints()
{
    static const CodePointTable table = [] {
        CodePointTable t;
        QFile file(QStringLiteral(":/qo_widgets/assets/fonts/MaterialIcons-Regular.codepoints"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcIcons) << "Icon code points are missing";
            return t;
        }
        t.text = file.readAll();
        const QByteArrayView text(t.text);
        t.entries.reserve(size_t(text.count('\n')) + 1);
        for (qsizetype at = 0; at < text.size();) {
            qsizetype end = text.indexOf('\n', at);
            if (end < 0)
                end = text.size();
            const QByteArrayView line = text.sliced(at, end - at).trimmed();
            at = end + 1;
            const qsizetype space = line.indexOf(' ');
            if (space <= 0)
                continue;
            if (const auto value = parseHex(line.sliced(space + 1)))
                t.entries.push_back({line.first(space), *value});
        }
        // The shipped file is sorted already; checking is far cheaper than sorting again.
        const auto byName = [](const CodePoint &a, const CodePoint &b) { return a.name < b.name; };
        if (!std::is_sorted(t.entries.begin(), t.entries.end(), byName))
            std::stable_sort(t.entries.begin(), t.entries.end(), byName);
        return t;
    }();
    return table;
}

std::optional<char32_t> findCodePoint(const QString &name)
{
    const auto &entries = codePoints().entries;
    // Icon names are ASCII: Latin-1 order is the byte order the index is sorted in.
    const auto it = std::lower_bound(
        entries.begin(), entries.end(), name,
        [](const CodePoint &e, const QString &n) { return QLatin1StringView(e.name.data(), e.name.size()) < n; });
    if (it == entries.end() || QLatin1StringView(it->name.data(), it->name.size()) != name)
        return std::nullopt;
    return it->value;
}

// Names whose icon the embedded font lacks, and the closest one it has.
const QHash<QString, QString> &aliases()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("barcode_reader"), QStringLiteral("qr_code_scanner")},
        // The font holds one style per icon; this outlined form it has under another name
        // (the close control is the outlined circled cross, not the filled one).
        {QStringLiteral("cancel_outlined"), QStringLiteral("highlight_off")},
    };
    return table;
}

std::optional<char32_t> lookup(const QString &name)
{
    if (auto cp = findCodePoint(name))
        return cp;
    if (auto alias = aliases().constFind(name); alias != aliases().constEnd())
        return lookup(*alias);
    return std::nullopt;
}
} // namespace

namespace TIcons {

std::optional<char32_t> codePoint(const QString &name)
{
    if (auto cp = lookup(name))
        return cp;
    for (const QLatin1String suffix :
         {QLatin1String("_rounded"), QLatin1String("_outlined"), QLatin1String("_sharp")}) {
        if (name.endsWith(suffix))
            return lookup(name.chopped(suffix.size()));
    }
    return std::nullopt;
}

QString glyph(const QString &name)
{
    const auto cp = codePoint(name);
    if (!cp) {
        static QSet<QString> reported;
        if (!name.isEmpty() && !reported.contains(name)) {
            reported.insert(name);
            qCWarning(lcIcons) << "Unknown icon" << name;
        }
        return {};
    }
    return QString::fromUcs4(&*cp, 1);
}

bool exists(const QString &name)
{
    return codePoint(name).has_value();
}

} // namespace TIcons
