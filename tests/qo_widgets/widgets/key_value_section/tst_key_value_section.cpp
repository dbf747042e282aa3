/*
 * Drives a key and value section through its two forms, stacked lines up to a width of 300 and a
 * grid above it, and looks at the labels it builds. The tests pick a form by resizing the section
 * before showing it, then search form() for labels by their text. They cover what must hold in
 * both forms: selectable values, long words broken inside the width and colours that follow the
 * theme. A control handed in by the caller must also outlive the change from one form to the
 * other.
 */
#include "qo_widgets/widgets/key_value_section/t_key_value_grid_layout.h"
#include "qo_widgets/widgets/key_value_section/t_key_value_section.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"

#include <QCheckBox>
#include <QLabel>
#include <QtTest>

class TstKeyValueSection : public QObject
{
    Q_OBJECT

private slots:
    void formByWidth_data();
    void formByWidth();
    void blankLabelGivesTheValueTheLine();
    void aValueIsSelectableByMouse_data();
    void aValueIsSelectableByMouse();
    void handedInControlSurvivesAFormChange();
    void gridCellsShareRowsAndTouch();
    void longWordStaysInsideTheSection_data();
    void longWordStaysInsideTheSection();
    void aThemeSwitchReachesTheTexts_data();
    void aThemeSwitchReachesTheTexts();
};

namespace {
// Builds a new list on each call. Tests find labels by these exact texts, so changing one here
// means changing the lookups too.
QList<TKeyValue> pairs()
{
    return {{.label = QStringLiteral("Code"), .value = QStringLiteral("WC-01")},
            {.label = QStringLiteral("Name"), .value = QStringLiteral("Assembly line north")},
            {.label = QStringLiteral("Default"), .value = QStringLiteral("Yes")}};
}
} // namespace

void TstKeyValueSection::formByWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("grid");
    // The two rows sit on either side of the switch: 300 still belongs to the lines, and one pixel
    // more gives the grid.
    QTest::newRow("300: lines") << 300 << false;
    QTest::newRow("301: grid") << 301 << true;
}

void TstKeyValueSection::formByWidth()
{
    QFETCH(int, width);
    QFETCH(bool, grid);
    TKeyValueSection section(pairs());
    section.resize(width, 200);
    section.show();
    QCOMPARE(section.isGridForm(), grid);
    QVERIFY(section.heightForWidth(width) > 0);
}

void TstKeyValueSection::blankLabelGivesTheValueTheLine()
{
    // A label of nothing but blanks counts as no label, so no key text is built and the value is
    // the one label found.
    TKeyValueSection section({{.label = QStringLiteral("  "), .value = QStringLiteral("only value")}});
    section.resize(280, 100);
    section.show();
    // Lets pending layout work run, as the width is read below.
    QCoreApplication::processEvents();
    const auto labels = section.form()->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->text(), QStringLiteral("only value"));
    // The value's container must span nearly the whole 280; at most 10 pixels may go to margins.
    QVERIFY(labels.first()->parentWidget()->width() >= 270);
}

void TstKeyValueSection::aValueIsSelectableByMouse_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("lines") << 300;
    QTest::newRow("grid") << 600;
}

// A drag over a value selects part of it, as over any selectable label; the keys are not.
void TstKeyValueSection::aValueIsSelectableByMouse()
{
    QFETCH(int, width);
    TKeyValueSection section(pairs());
    section.resize(width, 200);
    section.show();
    // The drag positions below come from the label's height, so the window has to be up and laid
    // out first.
    QVERIFY(QTest::qWaitForWindowExposed(&section));
    QLabel *value = nullptr;
    QLabel *key = nullptr;
    for (QLabel *label : section.form()->findChildren<QLabel *>()) {
        if (label->text() == QLatin1String("Assembly line north"))
            value = label;
        if (label->text() == QLatin1String("Name"))
            key = label;
    }
    QVERIFY(value && key);
    // Click focus lets the mouse reach the value without making it a stop for the Tab key.
    QCOMPARE(value->focusPolicy(), Qt::ClickFocus);
    const QPoint start(2, value->height() / 2);
    // The drag starts 2 pixels inside the first letter and ends at the measured width of the first
    // word, so it adapts to the font in use.
    const QPoint end(value->fontMetrics().horizontalAdvance(QStringLiteral("Assembly")), value->height() / 2);
    QTest::mousePress(value, Qt::LeftButton, {}, start);
    QTest::mouseMove(value, end);
    QTest::mouseRelease(value, Qt::LeftButton, {}, end);
    QVERIFY(value->textInteractionFlags() & Qt::TextSelectableByMouse);
    QVERIFY(value->hasSelectedText());
    // Where the selection ends depends on font metrics, so a prefix of the text is accepted
    // instead of an exact word.
    QVERIFY(QStringLiteral("Assembly line north").startsWith(value->selectedText()));
    QCOMPARE(key->textInteractionFlags(), Qt::NoTextInteraction);
    QCOMPARE(key->focusPolicy(), Qt::NoFocus);
}

void TstKeyValueSection::handedInControlSurvivesAFormChange()
{
    auto *box = new QCheckBox();
    // Turns null if the box is destroyed, which makes a deletion visible without touching a
    // dangling pointer.
    QPointer<QCheckBox> alive(box);
    TKeyValueSection section({{.label = QString(), .widget = box}, pairs().first()});
    section.resize(250, 100);
    section.show();
    // The lines must be in place first; otherwise the resize to 600 would not replace a form that
    // holds the box.
    QVERIFY(!section.isGridForm());
    section.resize(600, 100);
    QCoreApplication::processEvents();
    QVERIFY(section.isGridForm());
    QVERIFY(alive);
    QVERIFY(section.form()->isAncestorOf(box));
}

void TstKeyValueSection::gridCellsShareRowsAndTouch()
{
    TKeyValueTheme theme = ViewContextX::theme().keyValueTheme;
    QWidget host;
    auto *layout = new TKeyValueGridLayout(theme, pairs(), &host);
    QList<QLabel *> cells;
    for (const TKeyValue &pair : pairs()) {
        auto *cell = new QLabel(*pair.value);
        cells << cell;
        // The cells are added in the order of the pairs, so rects[i] below is the place of pair i.
        layout->addWidget(cell);
    }
    int height = 0;
    // The layout is asked directly, without showing the host. At 1000 wide the three short cells
    // are expected in one row.
    const QList<QRect> rects = layout->arrange(1000, &height);
    QCOMPARE(rects[0].y(), rects[2].y());
    // QRect::right() is the last pixel inside the rectangle: a cell at x 0 with width 100 ends at
    // 99 and its neighbour starts at 100. The added 1 therefore means no gap and no overlap.
    QCOMPARE(rects[1].x(), rects[0].right() + 1);
    QCOMPARE(rects[0].height(), rects[1].height());
    // With a single row the total height is the height of any of its cells.
    QCOMPARE(height, rects[0].height());
}

void TstKeyValueSection::longWordStaysInsideTheSection_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("lines") << 250;
    QTest::newRow("grid") << 360;
}

void TstKeyValueSection::longWordStaysInsideTheSection()
{
    QFETCH(int, width);
    // A user's card on a phone: the address has no blank to break at.
    const QString email = QStringLiteral("chloe.walsh@quarrylane.example.long");
    TKeyValueSection section({{.label = QStringLiteral("Username"), .value = QStringLiteral("chloe.walsh")},
                              {.label = QStringLiteral("Email"), .value = email}});
    section.resize(width, 300);
    section.show();
    QCoreApplication::processEvents();
    QLabel *value = nullptr;
    for (QLabel *label : section.form()->findChildren<QLabel *>())
        if (label->text() == email)
            value = label;
    QVERIFY(value);
    // The label's position is relative to its own parent, so it is mapped to the section before it
    // is compared with the section's width.
    const QRect shown(value->mapTo(&section, QPoint()), value->size());
    QVERIFY2(shown.right() < width, qPrintable(QStringLiteral("value ends at %1").arg(shown.right())));
    // Broken inside the word, so every line fits and the label is as tall as its lines.
    QVERIFY(value->height() >= value->heightForWidth(value->width()));
    // Taller than one line of text means that the address really was wrapped.
    QVERIFY(value->heightForWidth(value->width()) > value->fontMetrics().height());
}

void TstKeyValueSection::aThemeSwitchReachesTheTexts_data()
{
    QTest::addColumn<bool>("ownTheme");
    QTest::addColumn<int>("width");
    QTest::newRow("the application's look, lines") << false << 280;
    QTest::newRow("the application's look, grid") << false << 400;
    QTest::newRow("a look of its own, lines") << true << 280;
    QTest::newRow("a look of its own, grid") << true << 400;
}

// A section on the application's look takes the new mode's ink on the texts it built;
// one given its own keeps it.
void TstKeyValueSection::aThemeSwitchReachesTheTexts()
{
    QFETCH(bool, ownTheme);
    QFETCH(int, width);
    TThemeHost &host = TThemeHost::instance();
    // The host is shared by the whole process, so a run starts from a known mode, and the guard
    // resets it even when a failed check returns early.
    host.setMode(TThemeMode::light);
    const auto restore = qScopeGuard([&host] { host.setMode(TThemeMode::light); });
    // A copy, not a reference, so it still holds the light colours after the mode changes.
    const TKeyValueTheme lightTheme = ViewContextX::theme().keyValueTheme;
    TKeyValueSection section(pairs(), nullptr, ownTheme ? std::optional(lightTheme) : std::nullopt);
    section.resize(width, 200);
    section.show();
    const auto labelFor = [&section](const QString &text) -> QLabel * {
        for (QLabel *label : section.form()->findChildren<QLabel *>())
            if (label->text() == text)
                return label;
        return nullptr;
    };
    // Guarded pointers show whether the switch recolours the existing labels or deletes them and
    // builds others.
    const QPointer<QLabel> key = labelFor(QStringLiteral("Code"));
    const QPointer<QLabel> value = labelFor(QStringLiteral("WC-01"));
    QVERIFY(key && value);
    // Keys take their colour from keyStyle in the grid and from labelStyle in the lines.
    const QColor lightKey = section.isGridForm() ? lightTheme.keyStyle.color : lightTheme.labelStyle.color;
    QCOMPARE(key->palette().color(QPalette::WindowText), lightKey);

    host.setMode(TThemeMode::dark);
    // Labels dropped with deleteLater() would live on until the event loop runs. Deleting them now
    // makes the guarded pointers tell the truth.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const TKeyValueTheme darkTheme = ViewContextX::theme().keyValueTheme;
    const QColor darkKey = section.isGridForm() ? darkTheme.keyStyle.color : darkTheme.labelStyle.color;
    // With equal inks in both modes the comparisons below would pass without proving anything.
    QVERIFY(darkKey != lightKey);
    QVERIFY2(key && value, "the texts were built again");
    QCOMPARE(key->palette().color(QPalette::WindowText), ownTheme ? lightKey : darkKey);
    QCOMPARE(value->palette().color(QPalette::WindowText),
             ownTheme ? lightTheme.valueStyle.color : darkTheme.valueStyle.color);
}

QTEST_MAIN(TstKeyValueSection)
#include "tst_key_value_section.moc"
