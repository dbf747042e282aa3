/*
 * Checks the theme definitions, the widget extension they carry, the status palettes, the embedded
 * fonts and the host that supplies the active theme. The definition tests build a TAppTheme, take
 * its light and dark TThemeData and read colours and sub-themes from the extension inside. The
 * last two tests go through the single TThemeHost instance: they change its mode or its themes and
 * read the outcome back through ViewContextX. That instance outlives a test, so whatever one test
 * leaves in it is what the next one starts from.
 */
#include "qo_widgets/configs/theme/color_x.h"
#include "qo_widgets/configs/theme/t_app_theme.h"
#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/configs/theme/t_theme_type.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QSignalSpy>
#include <QtTest>

// Qt Test runs the private slots in declaration order. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row.
class TestAppTheme : public QObject
{
    Q_OBJECT
private slots:
    void eachDefinitionCarriesItsOwnExtension();
    void extensionDefaults();
    void copyWithReplacesOnlyWhatIsGiven();
    void statusKindsMapToPalettes_data();
    void statusKindsMapToPalettes();
    void lexendIsEmbedded();
    void iconFontIsTheEmbeddedFace_data();
    void iconFontIsTheEmbeddedFace();
    void hostFollowsModeAndReportsChanges();
    void missingExtensionIsAWiringFault();
};

// The background colour differs between the two extensions, so giving both definitions the same
// one would fail here.
void TestAppTheme::eachDefinitionCarriesItsOwnExtension()
{
    const TAppTheme theme = TAppTheme::defaultTheme();
    const TThemeData light = theme.lightTheme();
    const TThemeData dark = theme.darkTheme();
    QVERIFY(!light.isDark);
    QVERIFY(dark.isDark);
    // Comes before the colour checks because they dereference both extensions; a failed QVERIFY
    // leaves the test first.
    QVERIFY(light.extension && dark.extension);
    QCOMPARE(ColorX::hex(light.extension->layoutBackgroundColor), QStringLiteral("#536980"));
    QCOMPARE(ColorX::hex(dark.extension->layoutBackgroundColor), QStringLiteral("#3B3B3F"));
    QCOMPARE(light.fontFamily, QStringLiteral("Lexend"));
    QVERIFY(light.primarySwatch == TPalettes::primary());
    // The button sub-theme is built from the definition's own scheme.
    QVERIFY(!light.extension->buttonTheme.baseTheme.isDark);
    QVERIFY(dark.extension->buttonTheme.baseTheme.isDark);
}

void TestAppTheme::extensionDefaults()
{
    const auto e = TWidgetThemeExtension::defaultTheme(TColorScheme::light());
    QVERIFY(e.danger == TPalettes::danger());
    QVERIFY(e.surface == TPalettes::surface());
    QCOMPARE(e.toastVariant, TVariant::tonal);
    QCOMPARE(e.tooltipVariant, TVariant::tonal);
    // The default button: solid in the primary palette, large.
    QCOMPARE(e.buttonTheme.baseTheme.variant, TVariant::solid);
    // The same colour as shade 400 of the primary palette.
    QCOMPARE(ColorX::hex(e.buttonTheme.baseTheme.background), QStringLiteral("#4AA3C6"));
    QCOMPARE(e.buttonTheme.size, TButtonSize::lg());
    QCOMPARE(e.buttonTheme.buttonStyle.minH, 38.0);
    QCOMPARE(e.alertTheme.iconSize, 64.0);
    QVERIFY(e.alertTheme.cancelColor == TPalettes::surface());
    QCOMPARE(e.keyValueTheme.gridBreakpoint, 300.0);
    QCOMPARE(e.listTheme.entryAnimationMs, 800);
}

void TestAppTheme::copyWithReplacesOnlyWhatIsGiven()
{
    // Start-up gives tables a sticky footer this way.
    const TAppTheme theme = TAppTheme::defaultTheme().copyWith([](const TColorScheme &scheme) {
        // The function given to copyWith receives a colour scheme and returns the extension for
        // it. Starting from the defaults of that same scheme leaves the table theme as the only
        // difference.
        const auto e = TWidgetThemeExtension::defaultTheme(scheme);
        return e.copyWith(e.tableTheme.copyWith({.footerSticky = true}));
    });
    const TThemeData dark = theme.darkTheme();
    QVERIFY(dark.extension->tableTheme.footerSticky);
    QVERIFY(!dark.extension->tableTheme.dense);
    // Proves that the function was run with the dark scheme: an extension built from the light one
    // would give #536980.
    QCOMPARE(ColorX::hex(dark.extension->layoutBackgroundColor), QStringLiteral("#3B3B3F"));
    // A fresh default theme still has no sticky footer, so copyWith worked on a copy and left the
    // defaults alone.
    QVERIFY(!TAppTheme::defaultTheme().lightTheme().extension->tableTheme.footerSticky);

    // The single argument sets infiniteScroll; the animation time must come through unchanged.
    const TListTheme list = dark.extension->listTheme.copyWith(true);
    QVERIFY(list.infiniteScroll);
    QCOMPARE(list.entryAnimationMs, dark.extension->listTheme.entryAnimationMs);
}

void TestAppTheme::statusKindsMapToPalettes_data()
{
    QTest::addColumn<TThemeType>("type");
    QTest::addColumn<QString>("own");
    // QTestData stores a string literal as a QString, so it fits the column type declared above.
    QTest::newRow("success") << TThemeType::success << "#44BDB7";
    QTest::newRow("warning") << TThemeType::warning << "#F09947";
    QTest::newRow("error is danger") << TThemeType::error << "#F77572";
    QTest::newRow("info") << TThemeType::info << "#3AB7F6";
}

void TestAppTheme::statusKindsMapToPalettes()
{
    QFETCH(TThemeType, type);
    QFETCH(QString, own);
    const auto e = TWidgetThemeExtension::defaultTheme(TColorScheme::light());
    // Shade 400 differs between the four palettes, so a status mapped to the wrong one is caught.
    QCOMPARE(ColorX::hex(TThemeTypeX::getColor(type, e).shade(400)), own);
}

void TestAppTheme::lexendIsEmbedded()
{
    TFonts::ensureLoaded();
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Lexend")));
    const QFont light = TFonts::font(13, QFont::Light);
    // QFontInfo reports the font that matching really chose, while QFont::family() would only
    // repeat the requested name.
    QCOMPARE(QFontInfo(light).family(), QStringLiteral("Lexend"));
    QCOMPARE(light.pixelSize(), 13);
    QVERIFY(QFontDatabase::families().contains(TFonts::iconFamily()));
}

void TestAppTheme::iconFontIsTheEmbeddedFace_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("sidebar") << 20;
    QTest::newRow("icon default") << 24;
    QTest::newRow("sign-in eye") << 40;
}

void TestAppTheme::iconFontIsTheEmbeddedFace()
{
    // A machine may have its own copy of the icon set installed, of any version; the
    // toolkit must draw from the file it ships, whose glyphs match its code point table.
    QFETCH(int, pixelSize);
    TFonts::ensureLoaded();
    QFile asset(QStringLiteral(":/qo_widgets/assets/fonts/MaterialIcons-Regular.ttf"));
    QVERIFY(asset.open(QIODevice::ReadOnly));
    // Loaded straight from the resource bytes, bypassing font matching, this face is the reference
    // for the comparison below.
    const QRawFont embedded(asset.readAll(), pixelSize);
    QVERIFY(embedded.isValid());

    const QFont font = TFonts::iconFont(pixelSize);
    // Goes through font matching, where an installed copy of the same family could be picked
    // instead.
    const QRawFont resolved = QRawFont::fromFont(font);
    QVERIFY(resolved.isValid());
    QCOMPARE(resolved.familyName(), TFonts::iconFamily());
    QCOMPARE(QFontInfo(font).family(), TFonts::iconFamily());
    // Two versions of a font can share a family name, so the raw tables are compared: glyf holds
    // the outlines, cmap maps code points to glyphs.
    QVERIFY(resolved.fontTable("glyf") == embedded.fontTable("glyf"));
    QVERIFY(resolved.fontTable("cmap") == embedded.fontTable("cmap"));
}

void TestAppTheme::hostFollowsModeAndReportsChanges()
{
    TThemeHost &host = TThemeHost::instance();
    QSignalSpy changed(&host, &TThemeHost::changed);
    host.setMode(TThemeMode::dark);
    QVERIFY(ViewContextX::isDarkMode());
    QCOMPARE(ColorX::hex(ViewContextX::theme().layoutBackgroundColor), QStringLiteral("#3B3B3F"));
    // Forcing the system value makes the system mode predictable, whatever the desktop running the
    // test is set to.
    host.setSystemDarkForTesting(false);
    host.setMode(TThemeMode::system);
    QVERIFY(!ViewContextX::isDarkMode());
    host.setSystemDarkForTesting(true);
    QVERIFY(ViewContextX::isDarkMode());
    host.setMode(TThemeMode::light);
    QVERIFY(!ViewContextX::isDarkMode());
    // Five setter calls have run since the spy was attached. The count includes the call that set
    // the system value to light while the mode was dark, although the active theme stayed the
    // same.
    QCOMPARE(changed.count(), 5);
    // Done after counting, so that a signal from this call cannot change the expected number.
    host.setSystemDarkForTesting(std::nullopt);
}

void TestAppTheme::missingExtensionIsAWiringFault()
{
    TThemeHost &host = TThemeHost::instance();
    // Empty braces pass no extension function, which yields themes without an extension.
    const TAppTheme withoutExtension = TAppTheme::defaultTheme().copyWith({});
    // Stays outside the try block because installing such themes is accepted; the error is due
    // only when a widget theme is looked up.
    host.setThemes(withoutExtension.lightTheme(), withoutExtension.darkTheme());
    try {
        ViewContextX::theme();
        QFAIL("no error");
    } catch (const std::logic_error &e) {
        QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("missing from the theme's extension list")));
    }
    // Puts the default themes back into the shared host, and the lookup that threw before must now
    // succeed.
    const TAppTheme def = TAppTheme::defaultTheme();
    host.setThemes(def.lightTheme(), def.darkTheme());
    QCOMPARE(ViewContextX::theme().toastVariant, TVariant::tonal);
}

QTEST_MAIN(TestAppTheme)
#include "tst_app_theme.moc"
