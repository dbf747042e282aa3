/*
 * Holds TGlyphMasks to pixel equality with the icon font. For a name, size and colour, one test
 * draws the glyph through QPainter and compares the result with the image the mask gives. The
 * other asks for combinations that have no mask and expects an empty optional.
 */
#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/widgets/icon/t_glyph_masks.h"
#include "qo_widgets/widgets/icon/t_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QtTest>

namespace {
// The icon as the icon font draws it into a transparent square: what a mask stands in for.
QImage drawnByTheFont(const QString &name, int pixels, const QColor &color)
{
    QPixmap pixmap(pixels, pixels);
    // A new QPixmap has undefined contents, so it is cleared before drawing; leftover pixels would
    // break the comparison.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(TFonts::iconFont(pixels));
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, TIcons::glyph(name));
    painter.end();
    // QImage equality also compares the format, so the drawing is brought to the premultiplied
    // format expected of the mask.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
} // namespace

class TestGlyphMasks : public QObject
{
    Q_OBJECT
private slots:
    void aMaskDrawsAsTheIconFont_data();
    void aMaskDrawsAsTheIconFont();
    void anIconWithoutAMaskIsLeftToTheFont_data();
    void anIconWithoutAMaskIsLeftToTheFont();
};

void TestGlyphMasks::aMaskDrawsAsTheIconFont_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("applicationFont");
    // The translucent colour checks that its alpha is multiplied with the glyph's coverage: a
    // fully covered pixel keeps alpha 120 and stores red as about 229 * 120 / 255 = 108.
    const QList<std::pair<const char *, QColor>> colors{
        {"light scheme", TColorScheme::light().onSurfaceVariant},
        {"dark scheme", TColorScheme::dark().onSurfaceVariant},
        {"black", QColor(0, 0, 0)},
        {"white", QColor(255, 255, 255)},
        {"saturated", QColor(0x21, 0x96, 0xf3)},
        {"translucent", QColor(0xe5, 0x39, 0x35, 120)},
    };
    for (const char *name : {"visibility", "visibility_off"}) {
        for (const auto &[label, color] : colors)
            QTest::addRow("%s, %s", name, label) << QString::fromLatin1(name) << color << false;
    }
    // The program makes its text font the application's; the icon font must draw alike under it.
    QTest::newRow("visibility, light scheme, the program's application font")
        << QStringLiteral("visibility") << TColorScheme::light().onSurfaceVariant << true;
    QTest::newRow("visibility_off, dark scheme, the program's application font")
        << QStringLiteral("visibility_off") << TColorScheme::dark().onSurfaceVariant << true;
}

void TestGlyphMasks::aMaskDrawsAsTheIconFont()
{
    QFETCH(QString, name);
    QFETCH(QColor, color);
    QFETCH(bool, applicationFont);
    const QFont before = QGuiApplication::font();
    // A failing QVERIFY or QCOMPARE returns from the function at once. The guard puts the
    // application font back on that path too, so later rows don't inherit it.
    const auto restore = qScopeGuard([&] { QGuiApplication::setFont(before); });
    if (applicationFont)
        QGuiApplication::setFont(TFonts::font(14, QFont::Normal));
    const QImage expected = drawnByTheFont(name, 40, color);
    // If the font drew nothing, an equally empty mask would match it and the test would pass
    // without proving anything. This rules that out first.
    QImage blank(40, 40, expected.format());
    blank.fill(Qt::transparent);
    QVERIFY2(expected != blank, "the font drew nothing");
    const std::optional<QImage> mask = TGlyphMasks::image(name, 40, color);
    // Must come before the dereferences below, since reading an empty optional is undefined.
    QVERIFY(mask);
    QCOMPARE(mask->format(), expected.format());
    QCOMPARE(*mask, expected);
}

void TestGlyphMasks::anIconWithoutAMaskIsLeftToTheFont_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixels");
    // Each row changes one thing from a case that does have a mask, visibility at 40 pixels: first
    // the size, then the name.
    QTest::newRow("another size") << QStringLiteral("visibility") << 24;
    QTest::newRow("another icon") << QStringLiteral("search") << 40;
}

void TestGlyphMasks::anIconWithoutAMaskIsLeftToTheFont()
{
    QFETCH(QString, name);
    QFETCH(int, pixels);
    QVERIFY(!TGlyphMasks::image(name, pixels, Qt::black));
}

QTEST_MAIN(TestGlyphMasks)
#include "tst_glyph_masks.moc"
