#include "qo_widgets/configs/theme/t_fonts.h"

#include <QFontDatabase>
#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcFonts, "qo.fonts")

namespace {
QString &iconFamilyRef()
{
    // Our icon file carries a family name of its own (scripts/rename_font_family), so a
    // system copy of the icon set, of whatever version, never stands in for it.
    static QString family = QStringLiteral("Qo Material Icons");
    return family;
}
} // namespace

void TFonts::ensureLoaded()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    const char *files[] = {"Lexend_300Light.ttf", "Lexend_400Regular.ttf", "Lexend_500Medium.ttf",
                           "Lexend_600SemiBold.ttf", "Lexend_700Bold.ttf"};
    for (const char *file : files) {
        const QString path = QStringLiteral(":/qo_widgets/assets/fonts/") + QLatin1String(file);
        if (QFontDatabase::addApplicationFont(path) < 0)
            qCWarning(lcFonts) << "Could not load font" << path;
    }
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral(":/qo_widgets/assets/fonts/MaterialIcons-Regular.ttf"));
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (families.isEmpty())
        qCWarning(lcFonts) << "Could not load the icon font";
    else
        iconFamilyRef() = families.first();
}

QString TFonts::textFamily()
{
    return QStringLiteral("Lexend");
}

QString TFonts::iconFamily()
{
    return iconFamilyRef();
}

QFont TFonts::font(double pixelSize, QFont::Weight weight, double scale, double letterSpacing)
{
    ensureLoaded();
    QFont f(textFamily());
    f.setPixelSize(std::max(1, int(std::lround(pixelSize * scale))));
    f.setWeight(weight);
    if (letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont TFonts::font(const TTextStyle &style, double scale)
{
    return font(style.size, style.weight, scale, style.letterSpacing);
}

QFont TFonts::iconFont(double pixelSize)
{
    ensureLoaded();
    QFont f(iconFamily());
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}
