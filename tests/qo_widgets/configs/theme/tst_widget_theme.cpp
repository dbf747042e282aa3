/*
 * Checks how TWidgetTheme derives its colours from a palette or plain colour, a variant and the
 * brightness, and how it caches the results. The tests ask from for a theme and compare its
 * colours, the identity of the returned object, or what its state properties resolve to. from
 * hands out references into a cache that lives across tests, so an entry may already exist when a
 * test asks for it. rebuild goes back to the same cache, while surfaceTheme takes its colours from
 * a scheme.
 */
#include "qo_widgets/configs/theme/color_x.h"
#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/configs/theme/t_widget_theme.h"

#include <QtTest>

namespace {
// A dash marks an absent colour, which is different from a present but transparent one, written
// #00000000.
QString opt(const std::optional<QColor> &c)
{
    return c ? ColorX::hex(*c) : QStringLiteral("-");
}

// background, hoverBackground, foreground, hoverForeground, border, hoverBorder, shadow
QString row(const TWidgetTheme &t)
{
    // Joining the seven colours into one string lets a single comparison cover a whole variant,
    // and a failure prints the full row.
    return QStringList{ColorX::hex(t.background),
                       ColorX::hex(t.hoverBackground),
                       ColorX::hex(t.foreground),
                       ColorX::hex(t.hoverForeground),
                       opt(t.border),
                       opt(t.hoverBorder),
                       opt(t.shadow)}
        .join(QLatin1Char(' '));
}

// Typed as the flag set, not the single flag, so the constants can be passed to resolve and
// combined with the | operator.
constexpr TControlStates kDisabled = TControlState::disabled;
constexpr TControlStates kHovered = TControlState::hovered;
} // namespace

class TestWidgetTheme : public QObject
{
    Q_OBJECT
private slots:
    void variantColours_data();
    void variantColours();
    void sameRequestGivesSameObject();
    void keyIsArgbVariantAndBrightness();
    void paletteAndPlainColourDoNotShareAnEntry();
    void stateValues();
    void rebuildKeepsWhatIsNotGiven();
    void surfaceTheme();
};

void TestWidgetTheme::variantColours_data()
{
    QTest::addColumn<TVariant>("variant");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("expected");
    const QString none = QStringLiteral("#00000000");
    auto add = [&](const char *name, TVariant v, bool dark, QString expected) {
        // T is shorthand for transparent in the rows below. It is no hex digit, so replacing it
        // cannot damage a colour, and expected is taken by value, so the change stays inside this
        // call.
        QTest::newRow(name) << v << dark << expected.replace(QStringLiteral("T"), none);
    };
    // The hover background is the resting one darkened by a fifth: 4A becomes 3B, A3 becomes 82
    // and C6 becomes 9E. Brightness makes no difference for solid.
    add("solid light", TVariant::solid, false, "#4AA3C6 #3B829E #F0F9FB #F0F9FB - - #23254054");
    add("solid dark", TVariant::solid, true, "#4AA3C6 #3B829E #F0F9FB #F0F9FB - - #23254054");
    add("tonal light", TVariant::tonal, false, "#F0F9FB #D8EEF5 #2E86AB #296D91 - - #23296D91");
    add("tonal dark", TVariant::tonal, true, "#284B62 #203C4E #B6DEEB #83C4DD - - #23296D91");
    add("outline light", TVariant::outline, false, "T T #4AA3C6 #2E86AB #83C4DD #4AA3C6 #234AA3C6");
    add("outline dark", TVariant::outline, true, "T T #4AA3C6 #83C4DD #83C4DD #4AA3C6 #234AA3C6");
    // The hover background is filled only on hover, and its colour depends on brightness: the
    // palest tint in light, a deep shade in dark.
    add("softOutline light", TVariant::softOutline, false, "T #F0F9FB #4AA3C6 #4AA3C6 #83C4DD #B6DEEB #234AA3C6");
    add("softOutline dark", TVariant::softOutline, true, "T #284B62 #4AA3C6 #D8EEF5 #83C4DD #4AA3C6 #234AA3C6");
    // Hovering fills the control and drops the border, hence the dash in the sixth place.
    add("filledOutline light", TVariant::filledOutline, false, "T #4AA3C6 #4AA3C6 #F0F9FB #83C4DD - #234AA3C6");
    add("filledOutline dark", TVariant::filledOutline, true, "T #4AA3C6 #4AA3C6 #F0F9FB #83C4DD - #234AA3C6");
    // The three text variants have neither a border nor a shadow, so their rows end in three
    // dashes.
    add("text light", TVariant::text, false, "T T #4AA3C6 #2E86AB - - -");
    add("text dark", TVariant::text, true, "T T #4AA3C6 #83C4DD - - -");
    add("softText light", TVariant::softText, false, "T #F0F9FB #4AA3C6 #4AA3C6 - - -");
    add("softText dark", TVariant::softText, true, "T #284B62 #4AA3C6 #D8EEF5 - - -");
    add("filledText light", TVariant::filledText, false, "T #4AA3C6 #4AA3C6 #F0F9FB - - -");
    add("filledText dark", TVariant::filledText, true, "T #4AA3C6 #4AA3C6 #F0F9FB - - -");
}

void TestWidgetTheme::variantColours()
{
    QFETCH(TVariant, variant);
    QFETCH(bool, dark);
    QFETCH(QString, expected);
    const TWidgetTheme &t = TWidgetTheme::from(dark, TPalettes::primary(), variant);
    QCOMPARE(row(t), expected);
    QCOMPARE(t.isDark, dark);
    QCOMPARE(t.variant, variant);
}

void TestWidgetTheme::sameRequestGivesSameObject()
{
    const TWidgetTheme &a = TWidgetTheme::from(false, TPalettes::success(), TVariant::tonal);
    // Read after the first request, because that one may have added an entry; the second must not.
    const int size = TWidgetTheme::cacheSize();
    const TWidgetTheme &b = TWidgetTheme::from(false, TPalettes::success(), TVariant::tonal);
    // Compares addresses: equal colours in two separate objects would not be enough.
    QCOMPARE(&a, &b);
    QCOMPARE(TWidgetTheme::cacheSize(), size);
    QVERIFY(&a != &TWidgetTheme::from(true, TPalettes::success(), TVariant::tonal));
}

void TestWidgetTheme::keyIsArgbVariantAndBrightness()
{
    // The first part is the ARGB value as an unsigned decimal: 0xFF4AA3C6 is 4283081670. The alpha
    // counts too, so the same colour at another opacity gets another key.
    QCOMPARE(TWidgetTheme::cacheKey(false, QColor(0x4A, 0xA3, 0xC6), TVariant::solid),
             QStringLiteral("4283081670_solid_false"));
    QCOMPARE(TWidgetTheme::cacheKey(true, QColor(0x4A, 0xA3, 0xC6), TVariant::softOutline),
             QStringLiteral("4283081670_softOutline_true"));
}

void TestWidgetTheme::paletteAndPlainColourDoNotShareAnEntry()
{
    // Asked for in both orders: plain first for one variant, palette first for another.
    const QColor plain(0x4A, 0xA3, 0xC6);
    // This plain colour equals shade 400 of the primary palette, so a key made of ARGB, variant
    // and brightness alone could confuse the two. The references are kept while further themes are
    // requested, so adding entries must not move existing ones.
    const TWidgetTheme &plainSolid = TWidgetTheme::from(false, plain, TVariant::solid);
    const TWidgetTheme &paletteSolid = TWidgetTheme::from(false, TPalettes::primary(), TVariant::solid);
    const TWidgetTheme &paletteTonal = TWidgetTheme::from(true, TPalettes::primary(), TVariant::tonal);
    const TWidgetTheme &plainTonal = TWidgetTheme::from(true, plain, TVariant::tonal);

    QCOMPARE(ColorX::hex(paletteSolid.background), QStringLiteral("#4AA3C6"));
    // A plain colour has no hand-picked shades, so its solid background is computed: the colour
    // lightened by 0.2, 4A to 6E, where the palette uses its shade 400 as it is.
    QCOMPARE(ColorX::hex(plainSolid.background), QStringLiteral("#6EB5D1"));
    QCOMPARE(ColorX::hex(paletteTonal.background), QStringLiteral("#284B62"));
    QCOMPARE(ColorX::hex(plainTonal.background), ColorX::hex(ColorX::mix(plain, Qt::black, 0.3)));
    QVERIFY(plainSolid.color == TSwatch(plain));
    QVERIFY(paletteSolid.color == TPalettes::primary());
}

void TestWidgetTheme::stateValues()
{
    const TWidgetTheme &solid = TWidgetTheme::from(false, TPalettes::primary(), TVariant::solid);
    // Disabled backgrounds get opacity 0.4, and 0.4 * 255 = 102; disabled foregrounds get 0.5,
    // which rounds to 128.
    QCOMPARE(solid.backgroundState().resolve(kDisabled).alpha(), 102);
    QCOMPARE(solid.foregroundState().resolve(kDisabled).alpha(), 128);
    QCOMPARE(solid.backgroundState().resolve(kHovered), solid.hoverBackground);
    // Selected and pressed have no colours of their own and share the hover background.
    QCOMPARE(solid.backgroundState().resolve(TControlState::selected), solid.hoverBackground);
    QCOMPARE(solid.backgroundState().resolve(TControlState::pressed), solid.hoverBackground);
    QCOMPARE(solid.backgroundState().resolve({}), solid.background);
    // Disabled wins over hovered.
    QCOMPARE(solid.backgroundState().resolve(kDisabled | kHovered).alpha(), 102);

    const TWidgetTheme &text = TWidgetTheme::from(false, TPalettes::primary(), TVariant::text);
    // A transparent background must stay transparent when disabled; setting its alpha to 102 would
    // paint a grey box behind the text.
    QCOMPARE(text.backgroundState().resolve(kDisabled).alpha(), 0);

    const TWidgetTheme &filled = TWidgetTheme::from(false, TPalettes::primary(), TVariant::filledOutline);
    QVERIFY(filled.borderSideState().resolve({}).has_value());
    // An empty optional here means no border at all, matching the missing hover border of this
    // variant.
    QVERIFY(!filled.borderSideState().resolve(kHovered).has_value());
    QCOMPARE(filled.borderSideState().resolve(kDisabled)->alpha(), 102);
    // Disabling fades an existing border but must not create one for a variant that has none.
    QVERIFY(!text.borderSideState().resolve(kDisabled).has_value());
}

void TestWidgetTheme::rebuildKeepsWhatIsNotGiven()
{
    const TWidgetTheme &base = TWidgetTheme::from(true, TPalettes::primary(), TVariant::solid);
    // With nothing to change, the request is the same as before, so the cached object itself comes
    // back.
    QCOMPARE(&base.rebuild(), &base);
    // Only the colour is given; variant and brightness are carried over from base.
    const TWidgetTheme &danger = base.rebuild(TPalettes::danger());
    QCOMPARE(danger.variant, TVariant::solid);
    QVERIFY(danger.isDark);
    QCOMPARE(ColorX::hex(danger.background), QStringLiteral("#F77572"));
    // nullopt in the first place keeps the colour, so that the variant alone can be changed.
    const TWidgetTheme &outline = base.rebuild(std::nullopt, TVariant::outline);
    QVERIFY(outline.color == TPalettes::primary());
    QCOMPARE(outline.variant, TVariant::outline);
}

void TestWidgetTheme::surfaceTheme()
{
    const TColorScheme scheme = TColorScheme::dark();
    const TWidgetTheme t = TWidgetTheme::surfaceTheme(scheme);
    QVERIFY(t.isDark);
    QCOMPARE(t.variant, TVariant::tonal);
    QVERIFY(t.color == TPalettes::surface());
    // The same values as surfaceContainer and surfaceContainerHigh of the dark scheme, not shades
    // of the surface palette.
    QCOMPARE(ColorX::hex(t.background), QStringLiteral("#343434"));
    QCOMPARE(ColorX::hex(t.hoverBackground), QStringLiteral("#393939"));
    QCOMPARE(t.foreground, scheme.onSurface);
    QCOMPARE(t.hoverForeground, scheme.onSurfaceVariant);
    QVERIFY(!t.border);
    QCOMPARE(*t.shadow, scheme.shadow);
}

QTEST_MAIN(TestWidgetTheme)
#include "tst_widget_theme.moc"
