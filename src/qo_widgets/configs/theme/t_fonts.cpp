#include "qo_widgets/configs/theme/t_fonts.h"

#include <QFontDatabase>
#include <QLoggingCategory>
#include <QResource>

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

// From the resource's bytes rather than its path: a path makes Qt copy the file onto the
// heap once to register it and again for each face it opens, while the bytes of an
// uncompressed resource are read in place for the whole run.
int addFont(const QString &path)
{
    const QResource resource(path);
    const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
                                ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                                          resource.size())
                                : resource.uncompressedData();
    return data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
}
} // namespace

void TFonts::ensureLoaded()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    // Qt's font list is read first: read after them, it would take the embedded faces in
    // a second time from fontconfig's list (about 0.45M instructions at start-up).
    (void)QFontDatabase::families();
    const char *files[] = {"Lexend_300Light.ttf", "Lexend_400Regular.ttf", "Lexend_500Medium.ttf",
                           "Lexend_600SemiBold.ttf", "Lexend_700Bold.ttf"};
    for (const char *file : files) {
        const QString path = QStringLiteral(":/qo_widgets/assets/fonts/") + QLatin1String(file);
        if (addFont(path) < 0)
            qCWarning(lcFonts) << "Could not load font" << path;
    }
    const int id = addFont(QStringLiteral(":/qo_widgets/assets/fonts/MaterialIcons-Regular.ttf"));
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
    // Unhinted as the text is, also where the application's font leaves it unset.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}
