#include "qo_widgets/widgets/icon/t_icons.h"

#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QSet>

Q_LOGGING_CATEGORY(lcIcons, "qo.icons")

namespace {
const QHash<QString, char32_t> &codePoints()
{
    static const QHash<QString, char32_t> table = [] {
        QHash<QString, char32_t> t;
        QFile file(QStringLiteral(":/qo_widgets/assets/fonts/MaterialIcons-Regular.codepoints"));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcIcons) << "Icon code points are missing";
            return t;
        }
        while (!file.atEnd()) {
            const QList<QByteArray> parts = file.readLine().trimmed().split(' ');
            bool ok = false;
            if (parts.size() == 2) {
                const uint cp = parts[1].toUInt(&ok, 16);
                if (ok)
                    t.insert(QString::fromLatin1(parts[0]), char32_t(cp));
            }
        }
        return t;
    }();
    return table;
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
    const auto &t = codePoints();
    if (auto it = t.constFind(name); it != t.constEnd())
        return *it;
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
