#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/field_wrapper/t_field_wrapper.h"
#include "qo_widgets/widgets/text_field/t_field_editor.h"
#include "qo_widgets/widgets/text_field/t_input_decorator.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "support/event_loop_idle.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

namespace {
const QString longValue = QStringLiteral("240097 - Cooling skid inspection and pressure test of the east loop");

TTextField::Config labelled(const QString &label)
{
    TTextField::Config c;
    c.label = label;
    c.isRequired = true;
    c.labelPosition = TLabelPosition::aboveField;
    return c;
}

// Fields stacked as a form stacks them, in a window of the given width.
struct Form
{
    QWidget window;
    QList<TTextField *> fields;
    explicit Form(int width, const QList<TTextField::Config> &configs)
    {
        auto *column = new QVBoxLayout(&window);
        column->setAlignment(Qt::AlignTop);
        for (const TTextField::Config &c : configs) {
            fields.append(new TTextField(c, &window));
            column->addWidget(fields.last());
        }
        window.resize(width, 600);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

int labelPixelSize(TTextField *field)
{
    QWidget *row = field->wrapper()->labelRow();
    if (!row)
        return 0;
    auto *label = qobject_cast<QLabel *>(row);
    if (!label)
        label = row->findChild<QLabel *>();
    return label ? label->font().pixelSize() : 0;
}

// A hand's press and release, through the window, with time between them.
void press(QWidget *target)
{
    QWidget *window = target->window();
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, target->mapTo(window, target->rect().center()));
}

void release(QWidget *target)
{
    QWidget *window = target->window();
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {},
                        target->mapTo(window, target->rect().center()));
}
} // namespace

class TestTextField : public QObject
{
    Q_OBJECT
private slots:
    void textFollowsTheWindowWidthBothWays();
    void longValueShowsItsStartWhileNotEdited();
    void errorLinesWaitForThePointer();
    void aThemeSwitchRecoloursTheViewsItKeeps_data();
    void aThemeSwitchRecoloursTheViewsItKeeps();
    void aFilledFieldDrawsNoSide_data();
    void aFilledFieldDrawsNoSide();
};

// Narrow windows draw every text 1.2 times its size; the fields' texts follow a
// resize across that width in both directions, focused or not.
void TestTextField::textFollowsTheWindowWidthBothWays()
{
    Form form(1280, {labelled(QStringLiteral("Name")), labelled(QStringLiteral("Email"))});
    TTextField *name = form.fields[0];
    TTextField *email = form.fields[1];
    const auto sizes = [&] {
        return QList<int>{labelPixelSize(name), labelPixelSize(email), name->editor()->font().pixelSize(),
                          email->editor()->font().pixelSize()};
    };
    QCOMPARE(sizes(), (QList<int>{14, 14, 14, 14}));

    form.window.resize(420, 600);
    QTRY_COMPARE(sizes(), (QList<int>{17, 17, 17, 17}));
    QTest::mouseClick(name->editor(), Qt::LeftButton);
    QVERIFY(name->editor()->hasFocus());
    QCOMPARE(sizes(), (QList<int>{17, 17, 17, 17}));

    form.window.resize(1280, 600);
    QTRY_COMPARE(sizes(), (QList<int>{14, 14, 14, 14}));
    QTest::mouseClick(email->editor(), Qt::LeftButton);
    QCOMPARE(sizes(), (QList<int>{14, 14, 14, 14}));
}

void TestTextField::longValueShowsItsStartWhileNotEdited()
{
    TTextField::Config c = labelled(QStringLiteral("Description"));
    c.value = longValue;
    Form form(400, {c, labelled(QStringLiteral("Other"))});
    TFieldEditor *editor = form.fields[0]->editor();
    form.fields[1]->editor()->setFocus();
    const QString shown = editor->paintedText();
    QVERIFY2(shown.startsWith(QStringLiteral("240097 - Cooling")) && shown.endsWith(QChar(0x2026)),
             qPrintable(shown));
    QVERIFY(shown.size() < longValue.size());

    // Being edited, it is the whole text, scrolled to the caret as any editor does.
    QTest::mouseClick(editor, Qt::LeftButton);
    QCOMPARE(editor->paintedText(), longValue);
    QTest::mouseClick(form.fields[1]->editor(), Qt::LeftButton);
    QCOMPARE(editor->paintedText(), shown);

    // A value that fits is drawn as it is.
    form.fields[1]->setConfig([&] {
        TTextField::Config other = labelled(QStringLiteral("Other"));
        other.value = QStringLiteral("short");
        return other;
    }());
    QCOMPARE(form.fields[1]->editor()->paintedText(), QStringLiteral("short"));
}

// An error line that comes or goes when a field loses focus to a press must not move
// the fields below while the button is down: the click lands where it was aimed.
void TestTextField::errorLinesWaitForThePointer()
{
    Form form(600, {labelled(QStringLiteral("Name")), labelled(QStringLiteral("Email"))});
    TTextField *name = form.fields[0];
    TTextField *email = form.fields[1];
    name->editor()->setFocus();
    QTRY_VERIFY(name->isFocused());
    const QRect before = email->geometry();

    press(email->editor()); // the empty required name loses focus: its error is due
    QVERIFY(email->editor()->hasFocus());
    QTRY_COMPARE(name->errorsNotifier.value(), QStringList{QStringLiteral("Name is required")});
    QVERIFY(EventLoopIdle::wait({&form.window})); // the button still down
    QCOMPARE(email->geometry(), before);
    release(email->editor());
    QTRY_VERIFY(email->geometry().top() > before.top()); // shown once the click is over
    QVERIFY(name->wrapper()->errors() && name->wrapper()->errors()->isVisible());

    // And it goes the same way.
    const QRect shifted = email->geometry();
    QTest::keyClicks(email->editor(), QStringLiteral("a"));
    name->editor()->setFocus();
    QTRY_VERIFY(name->isFocused());
    QTest::keyClicks(name->editor(), QStringLiteral("North"));
    press(email->editor());
    QTRY_VERIFY(name->errorsNotifier.value().isEmpty());
    QVERIFY(EventLoopIdle::wait({&form.window})); // the button still down
    QCOMPARE(email->geometry(), shifted);
    release(email->editor());
    QTRY_COMPARE(email->geometry(), before);
}

namespace {
enum class Part { labelAbove, floatingLabel, helperLine };

QWidget *partOf(TTextField *field, Part part)
{
    switch (part) {
    case Part::labelAbove: return field->wrapper()->labelRow();
    case Part::floatingLabel: return field->decorator()->floatingLabel();
    case Part::helperLine: return field->wrapper()->helper();
    }
    return nullptr;
}

QColor inkOf(QWidget *view)
{
    auto *label = qobject_cast<QLabel *>(view);
    if (!label)
        label = view->findChild<QLabel *>();
    return label ? label->palette().color(QPalette::WindowText) : QColor();
}
} // namespace

void TestTextField::aThemeSwitchRecoloursTheViewsItKeeps_data()
{
    QTest::addColumn<Part>("part");
    QTest::newRow("label above the field") << Part::labelAbove;
    QTest::newRow("floating label") << Part::floatingLabel;
    QTest::newRow("helper line") << Part::helperLine;
}

// A switch repaints a page's fields: their label and helper views take the new mode's ink
// and stay the same views.
void TestTextField::aThemeSwitchRecoloursTheViewsItKeeps()
{
    QFETCH(Part, part);
    TThemeHost &host = TThemeHost::instance();
    host.setMode(TThemeMode::light);
    const auto restore = qScopeGuard([&host] { host.setMode(TThemeMode::light); });
    TTextField::Config c = labelled(QStringLiteral("Name"));
    c.labelPosition = part == Part::floatingLabel ? TLabelPosition::floating : TLabelPosition::aboveField;
    c.helperText = QStringLiteral("As printed on the badge");
    Form form(600, {c});
    TTextField *field = form.fields[0];
    const auto expected = [part](const TTextFieldTheme &theme) {
        return part == Part::helperLine ? theme.helperStyle.color : theme.labelStyle({}).color;
    };
    const QPointer<QWidget> view = partOf(field, part);
    QVERIFY(view);
    const QColor light = expected(ViewContextX::theme().textFieldTheme);
    QCOMPARE(inkOf(view), light);

    host.setMode(TThemeMode::dark);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QColor dark = expected(ViewContextX::theme().textFieldTheme);
    QVERIFY(dark != light);
    QCOMPARE(partOf(field, part), view.data());
    QCOMPARE(inkOf(view), dark);
}

void TestTextField::aFilledFieldDrawsNoSide_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("light") << false << false;
    QTest::newRow("dark") << true << false;
    QTest::newRow("light, read-only (no caret)") << false << true;
    QTest::newRow("dark, read-only (no caret)") << true << true;
}

// A filled field draws no side, with the keyboard or without it, and its text stays
// where it is as the focus comes and goes.
void TestTextField::aFilledFieldDrawsNoSide()
{
    QFETCH(bool, dark);
    QFETCH(bool, readOnly);
    TThemeHost &host = TThemeHost::instance();
    host.setMode(dark ? TThemeMode::dark : TThemeMode::light);
    const auto restore = qScopeGuard([&host] { host.setMode(TThemeMode::light); });
    TTextField::Config c = labelled(QStringLiteral("Download Location"));
    c.readOnly = readOnly;
    TTextField::Config other = labelled(QStringLiteral("Name"));
    Form form(600, {c, other});
    TTextField *field = form.fields[0];
    QCOMPARE(ViewContextX::theme().textFieldTheme.decorationType, TInputDecorationType::filled);
    const TColorScheme &scheme = ViewContextX::colorScheme(field);
    TInputDecorator *box = field->decorator();
    // The middle of the left side, inside the rounded corners.
    const auto edge = [box] { return box->grab().toImage().pixelColor(0, box->height() / 2); };
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8
               && std::abs(a.blue() - b.blue()) < 8;
    };

    form.fields[1]->editor()->setFocus();
    QTRY_VERIFY(!field->isFocused());
    QVERIFY(!box->decoration().border.drawsSide());
    const QRect editorAt = box->editor()->geometry();
    field->editor()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->isFocused());
    QVERIFY(!box->decoration().border.drawsSide());
    QVERIFY2(!near(edge(), scheme.primary.color()), qPrintable(edge().name()));
    QCOMPARE(box->editor()->geometry(), editorAt);
}

QTEST_MAIN(TestTextField)
#include "tst_text_field.moc"
