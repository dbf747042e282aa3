#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/configs/theme/t_widget_theme.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/button/t_button.h"

#include <QtTest>

#include <cmath>
#include <functional>

namespace {
double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

using Look = std::function<void(TButtonConfig &, const QWidget *context)>;

// A page or dialog surface of the theme for the buttons under test.
void makeSurface(QWidget &surface, bool dark)
{
    TThemeHost::instance().setMode(dark ? TThemeMode::dark : TThemeMode::light);
    surface.resize(300, 100);
    QPalette palette = surface.palette();
    palette.setColor(QPalette::Window, ViewContextX::colorScheme(&surface).surface);
    surface.setPalette(palette);
    surface.setAutoFillBackground(true);
}

TButtonConfig configOf(const QString &text, const Look &look, const QWidget *surface)
{
    TButtonConfig config;
    config.text = text;
    config.onTap = [] {};
    look(config, surface);
    return config;
}

// The label's strokes, within the padding, against the background inside the shape left of
// the label, as painted on the surface.
double labelContrast(const QImage &image, const TButtonSize &size)
{
    const QRgb background = image.pixel(int(size.hPadding) / 2 + 2, image.height() / 2);
    double best = 1;
    for (int y = int(size.vPadding); y < image.height() - int(size.vPadding); ++y)
        for (int x = int(size.hPadding); x < image.width() - int(size.hPadding); ++x)
            best = std::max(best, contrast(image.pixel(x, y), background));
    return best;
}
} // namespace
Q_DECLARE_METATYPE(Look)

// The label of every text button the program shows against the button's own background,
// as painted on the dialog or page surface, in both themes.
class TestButtonContrast : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TThemeHost::instance().setMode(TThemeMode::light); }
    void labelIsReadable_data();
    void labelIsReadable();
    void focusRingIsVisible_data();
    void focusRingIsVisible();
};

void TestButtonContrast::labelIsReadable_data()
{
    QTest::addColumn<Look>("look");
    QTest::addColumn<bool>("dark");
    // Looks whose colours are settled elsewhere are kept as they are and not listed: the
    // alerts' softText "Cancel"/"No" in the surface palette and their confirm buttons in
    // the alert's colour, the solid primary "Save" and "Send", the send dialog's softText
    // "Cancel" and the outlined buttons.
    const QList<std::pair<const char *, Look>> looks = {
        {"form Cancel",
         [](TButtonConfig &c, const QWidget *w) {
             c.widgetTheme = TWidgetTheme::surfaceTheme(ViewContextX::colorScheme(w));
         }},
        {"tonal (Add New, Update Totals, Try Again)",
         [](TButtonConfig &c, const QWidget *) { c.type = TButtonType::tonal; }},
    };
    for (const auto &[name, look] : looks) {
        QTest::addRow("%s, light", name) << look << false;
        QTest::addRow("%s, dark", name) << look << true;
    }
}

void TestButtonContrast::labelIsReadable()
{
    QFETCH(Look, look);
    QFETCH(bool, dark);
    QWidget surface;
    makeSurface(surface, dark);
    const TButtonConfig config = configOf(QStringLiteral("Cancel"), look, &surface);
    auto *button = new TButton(config, &surface);
    button->move(20, 20);
    button->resize(button->sizeHint());
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    const double best = labelContrast(button->grab().toImage(), button->resolvedSize());
    QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("%1:1").arg(best, 0, 'f', 2)));
}

void TestButtonContrast::focusRingIsVisible_data()
{
    QTest::addColumn<Look>("look");
    QTest::addColumn<bool>("dark");
    const auto type = [](TButtonType t) { return [t](TButtonConfig &c, const QWidget *) { c.type = t; }; };
    const QList<std::pair<const char *, Look>> looks = {
        {"solid (Save, Send)", type(TButtonType::solid)},
        {"tonal (Add New, Update Totals)", type(TButtonType::tonal)},
        {"outline (profile popup)", type(TButtonType::outline)},
        {"softText (send dialog Cancel)", type(TButtonType::softText)},
        {"form Cancel",
         [](TButtonConfig &c, const QWidget *w) {
             c.widgetTheme = TWidgetTheme::surfaceTheme(ViewContextX::colorScheme(w));
         }},
    };
    for (const auto &[name, look] : looks) {
        QTest::addRow("%s, light", name) << look << false;
        QTest::addRow("%s, dark", name) << look << true;
    }
}

// A keyboard user finds the button that Tab reached by its ring alone.
void TestButtonContrast::focusRingIsVisible()
{
    QFETCH(Look, look);
    QFETCH(bool, dark);
    QWidget surface;
    makeSurface(surface, dark);
    const TButtonConfig config = configOf(QStringLiteral("Add New"), look, &surface);
    auto *button = new TButton(config, &surface);
    auto *other = new TButton(config, &surface);
    button->move(20, 20);
    button->resize(button->sizeHint());
    other->move(20, 60);
    surface.show();
    QVERIFY(QTest::qWaitForWindowActive(&surface));
    other->setFocus();
    const QImage plain = button->grab().toImage();
    button->setFocus();
    QVERIFY(button->hasFocus());
    const QImage ringed = button->grab().toImage();
    QCOMPARE(ringed.size(), plain.size());
    double ring = 1;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            ring = std::max(ring, contrast(ringed.pixel(x, y), plain.pixel(x, y)));
    // The label against the button's own background, as in labelIsReadable.
    const double label = labelContrast(plain, button->resolvedSize());
    // The ring reads as well as the label does, up to the 3:1 a control's outline needs.
    QVERIFY2(ring >= 0.95 * std::min(3.0, label),
             qPrintable(QStringLiteral("ring %1:1, label %2:1").arg(ring, 0, 'f', 2).arg(label, 0, 'f', 2)));
}

QTEST_MAIN(TestButtonContrast)
#include "tst_button_contrast.moc"
