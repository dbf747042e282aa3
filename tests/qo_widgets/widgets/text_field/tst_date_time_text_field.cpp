/*
 * Types digits into a masked date-time field and checks the text, the caret and the values it
 * reports. Fixture shows one field in a window and gathers its reports in a list, while the tests
 * send keys to the inner line edit. The last test needs no window: it asks the editing controller
 * directly for its styled runs.
 */
#include "qo_widgets/widgets/text_field/t_date_time_editing_controller.h"
#include "qo_widgets/widgets/text_field/t_date_time_text_field.h"

#include <QtTest>

using Text = std::optional<QString>;

namespace {
struct Fixture
{
    QWidget window;
    TDateTimeTextField *field;
    QList<Text> reported;
    explicit Fixture(TDateTimeTextField::Config c = {})
    {
        // Replaces any callback in the config passed in. It captures this, so a Fixture must stay
        // where it was built.
        c.onValueChanged = [this](const Text &v) { reported.append(v); };
        // The window is the parent and deletes the field.
        field = new TDateTimeTextField(c, &window);
        field->setGeometry(10, 10, 300, 60);
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QLineEdit *editor() const { return field->editor(); }
};
} // namespace

class TestDateTimeTextField : public QObject
{
    Q_OBJECT
private slots:
    void typingFillsTheMask();
    void partlyFilledTextIsReported();
    void deletingEverythingReportsNoValue();
    void outsideEmptyShowsThePlaceholderAndTapGoesToTheStart();
    void placeholderLettersAreDimmed();
};

void TestDateTimeTextField::typingFillsTheMask()
{
    Fixture f;
    QCOMPARE(f.editor()->text(), QString()); // empty until the first digit: the hint shows
    QCOMPARE(f.editor()->placeholderText(), QStringLiteral("DD/MM/YYYY HH:MM"));
    QTest::keyClicks(f.editor(), QStringLiteral("2512202410"));
    QCOMPARE(f.editor()->text(), QStringLiteral("25/12/2024 10:MM"));
    // "25/12/2024 10:" is 14 characters long, so the caret has already stepped over the colon and
    // the next digit lands on the first M.
    QCOMPARE(f.editor()->cursorPosition(), 14);
    QTest::keyClicks(f.editor(), QStringLiteral("30"));
    QCOMPARE(f.reported.last(), Text("25/12/2024 10:30"));
    QCOMPARE(f.field->value(), Text("25/12/2024 10:30"));
}

void TestDateTimeTextField::partlyFilledTextIsReported()
{
    Fixture f;
    QTest::keyClicks(f.editor(), QStringLiteral("251"));
    QCOMPARE(f.reported.last(), Text("25/1M/YYYY HH:MM"));
    QTest::keyClick(f.editor(), Qt::Key_Backspace); // the caret stops in front of the separator
    QCOMPARE(f.editor()->text(), QStringLiteral("25/MM/YYYY HH:MM"));
    // The deleted 1 stood at index 3. The caret also passes back over the slash at index 2 and
    // rests right behind "25".
    QCOMPARE(f.editor()->cursorPosition(), 2);
    QCOMPARE(f.reported.last(), Text("25/MM/YYYY HH:MM"));
}

void TestDateTimeTextField::deletingEverythingReportsNoValue()
{
    Fixture f;
    QTest::keyClicks(f.editor(), QStringLiteral("2"));
    QTest::keyClick(f.editor(), Qt::Key_Backspace);
    // After an edit the emptied field keeps the mask as its text, unlike the untouched field,
    // whose text is empty.
    QCOMPARE(f.editor()->text(), QStringLiteral("DD/MM/YYYY HH:MM"));
    // Text() holds no string at all. With nullable off, as below, the report is instead an
    // optional that holds an empty string.
    QCOMPARE(f.reported.last(), Text());
    TDateTimeTextField::Config strict;
    strict.nullable = false;
    Fixture g(strict);
    QTest::keyClicks(g.editor(), QStringLiteral("2"));
    QTest::keyClick(g.editor(), Qt::Key_Backspace);
    QCOMPARE(g.reported.last(), Text(QString()));
}

void TestDateTimeTextField::outsideEmptyShowsThePlaceholderAndTapGoesToTheStart()
{
    // Declared before the fixture because the field is handed its address and must be destroyed
    // first.
    TValueNotifier<Text> notifier(QStringLiteral("01/02/2025 10:00"));
    TDateTimeTextField::Config c;
    c.notifier = &notifier;
    c.clearable = true;
    Fixture f(c);
    QCOMPARE(f.editor()->text(), QStringLiteral("01/02/2025 10:00"));
    notifier.setValue(QString());
    QCOMPARE(f.editor()->text(), QStringLiteral("DD/MM/YYYY HH:MM"));
    // Clicks 5 pixels from the right edge, where a plain line edit would put the caret far from
    // the start. It has to land at 0 so that the next digit replaces the first D.
    QTest::mouseClick(f.editor(), Qt::LeftButton, {}, QPoint(f.editor()->width() - 5, 5));
    QCOMPARE(f.editor()->cursorPosition(), 0);
    QTest::keyClicks(f.editor(), QStringLiteral("3"));
    QCOMPARE(f.editor()->text(), QStringLiteral("3D/MM/YYYY HH:MM"));
}

void TestDateTimeTextField::placeholderLettersAreDimmed()
{
    TDateTimeEditingController controller(TDateTimeFormatType::dateTime, QStringLiteral("25/1M/YYYY HH:MM"));
    const TTextStyle style{QColor(0x10, 0x20, 0x30), 14};
    const QList<TTextSpanRun> runs = controller.buildTextSpan(style);
    // "M" at 4, "YYYY" at 6..9, "HH" at 11..12, "MM" at 14..15.
    QCOMPARE(runs.size(), 4);
    QCOMPARE(runs[0].start, 4);
    QCOMPARE(runs[1].start, 6);
    QCOMPARE(runs[1].length, 4);
    // 89 of 255 is about 35 percent opacity; the base colour is opaque, so only the letters still
    // to be filled in are faded.
    QCOMPARE(runs[0].style.color.alpha(), 89);
    QCOMPARE(runs[0].style.weight, QFont::Light);
}

QTEST_MAIN(TestDateTimeTextField)
#include "tst_date_time_text_field.moc"
