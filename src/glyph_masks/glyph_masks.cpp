// Build step: renders icons of the icon font into coverage masks, written as a C++ table
// that the toolkit compiles in (qo_widgets/widgets/icon/t_glyph_masks.h), so that a frame
// showing only these icons needs no engine of the icon font.
//   glyph_masks OUTPUT FONT CODEPOINTS NAME:PIXELS...
// Each glyph is drawn as the toolkit draws an icon into a square image: the icon font at
// PIXELS, unhinted (TFonts::iconFont), centred in a PIXELS square, opaque white on
// transparent, so that each pixel's alpha is the glyph's coverage.
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>
#include <optional>

namespace {
int fail(const QString &message)
{
    std::fprintf(stderr, "glyph_masks: %s\n", qPrintable(message));
    return 1;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<char32_t> codePoint(const QByteArray &table, const QString &name)
{
    for (const QByteArray &line : table.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() == 2 && QString::fromLatin1(fields.at(0)) == name) {
            bool ok = false;
            const uint value = fields.at(1).toUInt(&ok, 16);
            if (ok)
                return char32_t(value);
        }
    }
    return std::nullopt;
}

QImage render(const QString &family, char32_t cp, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QFont font(family);
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(image.rect(), Qt::AlignCenter, QString::fromUcs4(&cp, 1));
    painter.end();
    return image;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return fail(QStringLiteral("usage: glyph_masks OUTPUT FONT CODEPOINTS NAME:PIXELS..."));
    // The program reads Qt's font list before it registers its fonts; so does this.
    (void)QFontDatabase::families();
    const int id = QFontDatabase::addApplicationFontFromData(readAll(args.at(2)));
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (families.isEmpty())
        return fail(QStringLiteral("cannot load the font ") + args.at(2));
    const QByteArray table = readAll(args.at(3));

    QByteArray arrays;
    QByteArray entries;
    for (qsizetype i = 4; i < args.size(); ++i) {
        const QStringList spec = args.at(i).split(QLatin1Char(':'));
        const int pixels = spec.value(1).toInt();
        const auto cp = spec.size() == 2 ? codePoint(table, spec.at(0)) : std::nullopt;
        if (!cp || pixels <= 0)
            return fail(QStringLiteral("no icon or size in ") + args.at(i));
        const QImage image = render(families.first(), *cp, pixels);
        arrays += "const unsigned char mask" + QByteArray::number(i) + "[] = {";
        for (int y = 0; y < pixels; ++y) {
            arrays += "\n   ";
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < pixels; ++x)
                arrays += ' ' + QByteArray::number(qAlpha(line[x])) + ',';
        }
        arrays += "\n};\n";
        entries += "    {\"" + spec.at(0).toLatin1() + "\", " + QByteArray::number(pixels) + ", mask"
                   + QByteArray::number(i) + "},\n";
    }

    QSaveFile out(args.at(1));
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write ") + args.at(1));
    out.write("// Made by glyph_masks at build time from the icon font; not to be edited.\n"
              "namespace {\n"
              + arrays + "const GlyphMask glyphMasks[] = {\n" + entries + "};\n} // namespace\n");
    return out.commit() ? 0 : fail(QStringLiteral("cannot write ") + args.at(1));
}
