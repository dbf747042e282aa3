/*
 * Checks the colour arithmetic of ColorX, the shades of a TSwatch and the fixed roles of the light
 * and dark schemes. Results are mostly compared as text from hex, which writes #RRGGBB for an
 * opaque colour and puts the alpha first, as #AARRGGBB, otherwise. The table-driven tests either
 * compute the colour while the rows are built or fetch the input and compute it in the test body.
 */
#include "qo_widgets/configs/theme/color_x.h"
#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_palettes.h"

#include <QtTest>

using ColorX::hex;

class TestColorX : public QObject
{
    Q_OBJECT
private slots:
    void movesTowardWhiteAndBlack_data();
    void movesTowardWhiteAndBlack();
    void opacityReplacesAlpha_data();
    void opacityReplacesAlpha();
    void paletteStaysItself();
    void plainColourGetsGeneratedShades_data();
    void plainColourGetsGeneratedShades();
    void pdfColourChannels();
    void schemeRoles_data();
    void schemeRoles();
};

void TestColorX::movesTowardWhiteAndBlack_data()
{
    QTest::addColumn<QColor>("result");
    QTest::addColumn<QString>("expected");
    const QColor primary(0x4A, 0xA3, 0xC6);
    // The amount is the share of the way to white: 0 keeps the colour and 1 reaches white.
    QTest::newRow("lighten 0 unchanged") << ColorX::lighten(primary, 0) << "#4AA3C6";
    QTest::newRow("lighten 1 white") << ColorX::lighten(primary, 1) << "#FFFFFF";
    // Red 0x4A is 74, and 74 + (255 - 74) * 0.2 = 110.2, which rounds to 110 or 6E. Green and blue
    // follow the same sum.
    QTest::newRow("lighten 0.2") << ColorX::lighten(primary, 0.2) << "#6EB5D1";
    // Called without an amount, so this pins the default of 0.2: red becomes 74 * 0.8 = 59.2,
    // rounded to 59 or 3B.
    QTest::newRow("darken is 20% to black") << ColorX::darken(primary) << "#3B829E";
    // 127.5 rounds away from zero.
    QTest::newRow("half rounds up") << ColorX::lighten(QColor(0, 0, 0), 0.5) << "#808080";
    // Alpha moves toward 1 as well.
    QTest::newRow("alpha moves too") << ColorX::lighten(QColor(0, 0, 0, 0), 0.5) << "#80808080";
    // Without the clamp, red would come to 74 + 181 * 1.5 = 345.5, outside the channel range.
    QTest::newRow("lighten beyond 1 clamps") << ColorX::lighten(primary, 1.5) << "#FFFFFF";
}

void TestColorX::movesTowardWhiteAndBlack()
{
    QFETCH(QColor, result);
    QFETCH(QString, expected);
    QCOMPARE(hex(result), expected);
}

void TestColorX::opacityReplacesAlpha_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<int>("alpha");
    // 0.5 * 255 = 127.5, rounded up to 128.
    QTest::newRow("0.5") << QColor(10, 20, 30) << 0.5 << 128;
    QTest::newRow("0.4") << QColor(10, 20, 30) << 0.4 << 102;
    // Multiplying would give 50 from the old alpha of 100; the new opacity must count alone.
    QTest::newRow("replaces, not multiplies") << QColor(10, 20, 30, 100) << 0.5 << 128;
    QTest::newRow("above 1") << QColor(10, 20, 30, 100) << 1.5 << 255;
    QTest::newRow("below 0") << QColor(10, 20, 30) << -1.0 << 0;
    // The exception to replacing: a colour with alpha 0 keeps it, so a fully transparent colour
    // never becomes visible black or another hidden tint.
    QTest::newRow("transparent stays") << QColor(10, 20, 30, 0) << 0.9 << 0;
}

void TestColorX::opacityReplacesAlpha()
{
    QFETCH(QColor, color);
    QFETCH(double, opacity);
    QFETCH(int, alpha);
    const QColor out = ColorX::o(color, opacity);
    QCOMPARE(out.alpha(), alpha);
    QCOMPARE(out.red(), color.red());
    QCOMPARE(ColorX::isTransparent(out), alpha == 0);
}

void TestColorX::paletteStaysItself()
{
    // A palette handed to toMaterial must come back with its own shades and not have new ones
    // generated from its main colour.
    const TSwatch s = ColorX::toMaterial(TPalettes::primary());
    QVERIFY(s == TPalettes::primary());
    QVERIFY(s.isPalette());
    // Shade 950 exists in a real palette but not in a generated one, so it tells the two apart.
    QCOMPARE(hex(s.shade(950)), QStringLiteral("#142938"));
    QCOMPARE(hex(s.shade(400)), QStringLiteral("#4AA3C6"));
    // The surface palette's own colour is none of its shades.
    QCOMPARE(hex(TPalettes::surface().color()), QStringLiteral("#90A1B9"));
    QCOMPARE(hex(TPalettes::surface().shade(400)), QStringLiteral("#97B3C3"));
}

void TestColorX::plainColourGetsGeneratedShades_data()
{
    QTest::addColumn<int>("shade");
    QTest::addColumn<QString>("expected");
    // Nine tenths of the way to white: red 46 + 209 * 0.9 = 234.1, which is EA.
    QTest::newRow("50") << 50 << "#EAF3F7";
    QTest::newRow("500 is the colour") << 500 << "#2E86AB";
    // Two fifths of the way to black: red 46 * 0.6 = 27.6, which rounds to 28 or 1C.
    QTest::newRow("900") << 900 << "#1C5067";
}

void TestColorX::plainColourGetsGeneratedShades()
{
    QFETCH(int, shade);
    QFETCH(QString, expected);
    const TSwatch s = ColorX::toMaterial(QColor(0x2E, 0x86, 0xAB));
    QVERIFY(!s.isPalette());
    QCOMPARE(hex(s.color()), QStringLiteral("#2E86AB"));
    QCOMPARE(hex(s.shade(shade)), expected);
    // Generated swatches have no 950, so callers must ask hasShade before relying on it.
    QVERIFY(!s.hasShade(950));
}

void TestColorX::pdfColourChannels()
{
    const auto c = ColorX::toPdfColor(QColor(255, 0, 51, 102));
    QCOMPARE(c.red, 1.0);
    QCOMPARE(c.green, 0.0);
    // Channels are scaled from 0..255 to 0..1: 51 / 255 = 0.2, and the alpha 102 / 255 = 0.4.
    QCOMPARE(c.blue, 0.2);
    QCOMPARE(c.alpha, 0.4);
}

void TestColorX::schemeRoles_data()
{
    QTest::addColumn<QColor>("role");
    QTest::addColumn<QString>("expected");
    const TColorScheme l = TColorScheme::light();
    const TColorScheme d = TColorScheme::dark();
    QTest::newRow("light surfaceDim") << l.surfaceDim << "#EFF5F8";
    // From lowest to highest the light containers get darker, F9FAFC down to EBEEF4.
    QTest::newRow("light lowest") << l.surfaceContainerLowest << "#F9FAFC";
    QTest::newRow("light low") << l.surfaceContainerLow << "#F5F7FA";
    QTest::newRow("light container") << l.surfaceContainer << "#F1F3F7";
    QTest::newRow("light high") << l.surfaceContainerHigh << "#EEF1F6";
    QTest::newRow("light highest") << l.surfaceContainerHighest << "#EBEEF4";
    QTest::newRow("light onSurface") << l.onSurface << "#3B3B3F";
    // Eight digits because the role is translucent: alpha 0x64 is 100 of 255.
    QTest::newRow("light shadow") << l.shadow << "#64E1E5ED";
    QTest::newRow("light scrim") << l.scrim << "#4B1D1D1D";
    QTest::newRow("dark errorContainer") << d.errorContainer << "#9B2623";
    QTest::newRow("dark surfaceDim") << d.surfaceDim << "#383838";
    // In the dark scheme the order runs the other way, from 232323 up to the lighter 3F3F3F.
    QTest::newRow("dark lowest") << d.surfaceContainerLowest << "#232323";
    QTest::newRow("dark low") << d.surfaceContainerLow << "#282828";
    QTest::newRow("dark container") << d.surfaceContainer << "#343434";
    QTest::newRow("dark high") << d.surfaceContainerHigh << "#393939";
    QTest::newRow("dark highest") << d.surfaceContainerHighest << "#3F3F3F";
    QTest::newRow("dark primaryContainer") << d.primaryContainer << "#275A77";
    QTest::newRow("dark background") << d.background << "#121212";
    QTest::newRow("dark scrim") << d.scrim << "#42000000";
}

void TestColorX::schemeRoles()
{
    QFETCH(QColor, role);
    QFETCH(QString, expected);
    QCOMPARE(hex(role), expected);
}

QTEST_MAIN(TestColorX)
#include "tst_color_x.moc"
