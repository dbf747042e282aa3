/*
 * Exercises icon names, the icon widget, the card and the hover wrapper. The name tests go from a
 * name to a code point and, for the names in use, on to a glyph in the loaded icon font. The
 * widget tests build each widget on its own, send it hover or mouse events, and read its state
 * back through accessors. Only the card's surface is checked from painted pixels, which needs an
 * exposed window.
 */
#include "qo_widgets/configs/theme/color_x.h"
#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/card/t_card.h"
#include "qo_widgets/widgets/hoverable/t_hoverable.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/icon/t_icons.h"

#include "support/widgets/hover_events.h"
#include <QLabel>
#include <QRawFont>
#include <QtTest>

namespace {
// Every icon name the program's screens and the toolkit use.
const QStringList &programIcons()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A name added to a screen is covered by the test only once it is listed here too.
    static const QStringList names{
        // toolkit
        "cancel_outlined",
        "check_circle_outline_rounded",
        "error_outline_rounded",
        "warning_amber_rounded",
        "close_rounded",
        "arrow_back_ios_new_rounded",
        "arrow_back_ios_new",
        "delete_forever_rounded",
        "unarchive_rounded",
        "archive_rounded",
        "keyboard_arrow_up",
        "keyboard_arrow_down",
        "calendar_today_rounded",
        "chevron_left_rounded",
        "chevron_right_rounded",
        "chevron_left",
        "chevron_right",
        "expand_more",
        "first_page",
        "last_page",
        "search_rounded",
        "inbox",
        "error_outline",
        // layout and navigation
        "wb_sunny",
        "nights_stay",
        "logout_rounded",
        "keyboard_control_rounded",
        "home_repair_service",
        "schedule",
        "alarm",
        "inventory_2_outlined",
        "alarm_outlined",
        "category",
        "inventory",
        "production_quantity_limits",
        "barcode_reader",
        "person",
        "key",
        "engineering",
        "business",
        // record tables and screens
        "add",
        "table_chart_rounded",
        "view_list_rounded",
        "view_agenda_rounded",
        "grid_view_rounded",
        "picture_as_pdf_rounded",
        "download_rounded",
        "send",
        "update",
        "edit",
        "info",
        "folder_open",
        "delete_forever",
        "add_circle_outline",
        "remove_circle_outline",
        "lock_outline",
        "lock_open",
        "warehouse",
        "password",
        "check",
        "clear",
    };
    return names;
}
} // namespace

class TestIconCard : public QObject
{
    Q_OBJECT
private slots:
    void everyProgramIconResolves();
    void styleSuffixesFallBackToTheBaseIcon();
    void namesMapToTheirCodePoints_data();
    void namesMapToTheirCodePoints();
    void iconWithoutHoverTypeNeverChangesColour();
    void closeIconTurnsTheErrorColour();
    void rotationAnimatesToTheToggledTurn();
    void tapRunsOnRelease();
    void cardDefaults();
    void cardPaintsItsSurface();
    void hoverableRebuildsOnEntryAndExit();
};

void TestIconCard::everyProgramIconResolves()
{
    // The fonts are loaded before QRawFont resolves the icon font, because Qt substitutes another
    // font for a family it doesn't know and the glyph check would then ask the wrong one.
    TFonts::ensureLoaded();
    const QRawFont raw = QRawFont::fromFont(TFonts::iconFont(24));
    QVERIFY(raw.isValid());
    for (const QString &name : programIcons()) {
        const auto cp = TIcons::codePoint(name);
        // Two separate failures are told apart: a name with no code point, and a code point the
        // font has no glyph for. This check also guards the dereference on the next line. The name
        // is passed as the message because the loop has no data rows to identify it.
        QVERIFY2(cp.has_value(), qPrintable(name));
        QVERIFY2(raw.supportsCharacter(uint(*cp)), qPrintable(name));
    }
    QVERIFY(!TIcons::exists(QStringLiteral("no_such_icon_name")));
    QVERIFY(TIcons::glyph(QStringLiteral("no_such_icon_name")).isEmpty());
}

void TestIconCard::namesMapToTheirCodePoints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("codePoint"); // 0: no such icon
    // The rows probe the edges of the lookup: the first and last entries, a name that is the
    // beginning of another, and misses. A match has to cover the whole name, so "visib" finds
    // nothing although "visibility" exists.
    QTest::newRow("first line") << "10k" << 0xe951u;
    QTest::newRow("last line") << "zoom_out_map" << 0xe56bu;
    QTest::newRow("a name that starts another") << "visibility" << 0xe8f4u;
    QTest::newRow("the longer name") << "visibility_off" << 0xe8f5u;
    QTest::newRow("a prefix of a name only") << "visib" << 0u;
    QTest::newRow("past the last name") << "zzz" << 0u;
    QTest::newRow("empty") << "" << 0u;
}

void TestIconCard::namesMapToTheirCodePoints()
{
    QFETCH(QString, name);
    QFETCH(uint, codePoint);
    // The column can't hold "none" as a plain uint, so 0 is turned into an empty optional here.
    // Both sides then have the same type, as QCOMPARE requires.
    QCOMPARE(TIcons::codePoint(name), codePoint ? std::optional<char32_t>(codePoint) : std::nullopt);
}

void TestIconCard::styleSuffixesFallBackToTheBaseIcon()
{
    // The suffix only selects a style, so both names must give the same code point. The checks
    // below cover names for which plain suffix removal would give the wrong glyph.
    QCOMPARE(TIcons::codePoint(QStringLiteral("close_rounded")), TIcons::codePoint(QStringLiteral("close")));
    // The close control's outlined cross is a glyph of its own, not the filled "cancel".
    QCOMPARE(TIcons::codePoint(QStringLiteral("cancel_outlined")),
             TIcons::codePoint(QStringLiteral("highlight_off")));
    QVERIFY(TIcons::codePoint(QStringLiteral("cancel_outlined")) != TIcons::codePoint(QStringLiteral("cancel")));
    // A name that has its own glyph keeps it.
    QVERIFY(TIcons::codePoint(QStringLiteral("check_circle_outline"))
            != TIcons::codePoint(QStringLiteral("check_circle")));
}

void TestIconCard::iconWithoutHoverTypeNeverChangesColour()
{
    TIcon icon({.icon = QStringLiteral("add"), .size = 20});
    const QColor before = icon.currentColor();
    QCOMPARE(before, ViewContextX::colorScheme().onSurfaceVariant);
    // The configuration sets no hover type, so the enter event must leave both the hover flag and
    // the colour untouched.
    hoverEnter(&icon);
    QVERIFY(!icon.isHovering());
    QCOMPARE(icon.currentColor(), before);
}

void TestIconCard::closeIconTurnsTheErrorColour()
{
    // The factory returns a raw pointer and the icon gets no parent here, so the unique_ptr
    // deletes it.
    std::unique_ptr<TIcon> close(TIcon::close([] {}, 20));
    QCOMPARE(close->config().icon, QStringLiteral("cancel_outlined"));
    QCOMPARE(close->config().padding, QMarginsF(8, 8, 8, 8));
    // The icon's 20 plus a padding of 8 on both sides gives 36.
    QCOMPARE(close->sizeHint(), QSize(36, 36));
    hoverEnter(close.get());
    // Compared without waiting, so the colour has to change within the event itself, and likewise
    // on leaving.
    QCOMPARE(ColorX::hex(close->currentColor()), QStringLiteral("#F77572"));
    hoverLeave(close.get());
    QCOMPARE(close->currentColor(), ViewContextX::colorScheme().onSurfaceVariant);
}

void TestIconCard::rotationAnimatesToTheToggledTurn()
{
    TIcon::Config c{.icon = QStringLiteral("expand_more"), .size = 20};
    // The first value applies while toggled is false, the second while it is true.
    c.rotation = std::make_pair(0.0, 0.5);
    TIcon icon(c);
    QCOMPARE(icon.currentTurns(), 0.0);
    c.toggled = true;
    // setConfig takes a whole configuration, so the test keeps c and changes one field between
    // calls. No event loop runs before the next comparison, so the animation can't have advanced
    // yet; QTRY_COMPARE then runs the loop until the end value is reached.
    icon.setConfig(c);
    QCOMPARE(icon.currentTurns(), 0.0); // animated, not jumped
    QTRY_COMPARE_WITH_TIMEOUT(icon.currentTurns(), 0.5, 1000);
    c.toggled = false;
    icon.setConfig(c);
    // The floating-point tolerance of QCOMPARE is relative, so against 0.0 the animation has to
    // end on exactly zero.
    QTRY_COMPARE_WITH_TIMEOUT(icon.currentTurns(), 0.0, 1000);
}

void TestIconCard::tapRunsOnRelease()
{
    int taps = 0;
    // The callback holds a reference to taps, which is declared first so that it outlives the
    // icon.
    TIcon icon({.icon = QStringLiteral("add"), .size = 20, .onTap = [&] { ++taps; }});
    icon.show();
    QTest::mouseClick(&icon, Qt::LeftButton);
    QCOMPARE(taps, 1);
}

void TestIconCard::cardDefaults()
{
    TCard card({.padding = QMarginsF(4, 4, 4, 4)}, new QLabel(QStringLiteral("x")));
    QCOMPARE(card.resolvedMargin(), QMarginsF(0, 0, 0, 8));
    QCOMPARE(card.resolvedRadius(), 8.0);
    QCOMPARE(card.resolvedColor(), ViewContextX::colorScheme().surface);
    QCOMPARE(card.resolvedBorderColor().alpha(), 75);
    // QColor::rgb() reports the colour as opaque, so this compares the hue channels alone; the
    // alpha of 75 is checked separately above.
    QCOMPARE(card.resolvedBorderColor().rgb(), ViewContextX::colorScheme().outlineVariant.rgb());
}

void TestIconCard::cardPaintsItsSurface()
{
    QWidget page;
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    page.setPalette(p);
    page.setAutoFillBackground(true);
    page.resize(200, 100);
    auto *card = new TCard({.color = QColor(0xF0, 0xF9, 0xFB), .padding = QMarginsF(10, 10, 10, 10)}, new QWidget,
                           &page);
    // The card covers the whole page, margin included. With 8 taken off the bottom its surface
    // ends at y = 91, so the sample at y = 40 hits the surface and the one at y = 97 the margin.
    card->setGeometry(0, 0, 200, 100);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QImage image = page.grab().toImage();
    QCOMPARE(image.pixelColor(100, 40).name(), QStringLiteral("#f0f9fb"));
    // The bottom margin of 8 shows the page.
    QCOMPARE(image.pixelColor(100, 97).name(), QStringLiteral("#123456"));
}

void TestIconCard::hoverableRebuildsOnEntryAndExit()
{
    QList<bool> builds;
    THoverable hoverable([&](QWidget *parent, bool hovering) {
        builds << hovering;
        return new QLabel(hovering ? QStringLiteral("on") : QStringLiteral("off"), parent);
    });
    QCOMPARE(hoverable.cursor().shape(), Qt::PointingHandCursor);
    hoverEnter(&hoverable);
    hoverLeave(&hoverable);
    // The constructor builds once with false, entering builds again with true and leaving with
    // false. A missing or extra rebuild changes the list.
    QCOMPARE(builds, (QList<bool>{false, true, false}));
    QCOMPARE(static_cast<QLabel *>(hoverable.content())->text(), QStringLiteral("off"));
}

QTEST_MAIN(TestIconCard)
#include "tst_icon_card.moc"
