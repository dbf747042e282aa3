/*
 * Tests forms from their field list up to the modal dialog that edits them. Small form classes
 * declare the values and fields; a builder turns these into controls, and the form service shows
 * them in a dialog whose task ends with the form on save or with null on cancel. Typed text goes
 * straight into the form's values, so tests read those as well as the controls. Most tests start
 * the dialog, find its controls through the window helper, act on them with real mouse and key
 * events, and then wait for the task or inspect the layout.
 */
#include "qo_widgets/configs/theme/t_widget_theme.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/form/t_form_builder.h"
#include "qo_widgets/widgets/form/t_form_service.h"
#include "qo_widgets/widgets/grid/t_grid_col.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/number_field/t_number_field.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "support/event_loop_idle.h"
#include "support/manual_scheduler.h"
#include "support/toast_recorder.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QtTest>

using Text = std::optional<QString>;
// Lets Qt Test store this type in a data column, as the span tests do.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {
// Two required text fields and an optional number. Tests rely on the order Name, Code, Hours for
// errors, controls and Tab stops.
class PersonForm : public TFormBase
{
public:
    TFieldProp<Text> name{std::nullopt, true};
    TFieldProp<Text> code{QStringLiteral("C1"), true};
    TFieldProp<std::optional<double>> hours{std::nullopt, true};
    std::optional<int> nameSpan;
    std::optional<int> nameSm;

    // The span members are read when the list is built, so a test must set them before it makes
    // the builder.
    QList<TFormField> fields() override
    {
        TFormField nameField = TFormField::text(name, QStringLiteral("Name"), {.isRequired = true});
        if (nameSpan)
            nameField.size(*nameSpan, nameSm);
        return {nameField,
                TFormField::text(code, QStringLiteral("Code"),
                                 {.isRequired = true, .rules = {[](const Text &v) -> Text {
                                                          // A rule returns a message to refuse a value and an
                                                          // empty optional to accept it. "TOO LONG" has 8
                                                          // characters and is refused, "C2" passes. A missing
                                                          // value passes too, which leaves that error to the
                                                          // required check.
                                                          return v && v->size() > 3
                                                                     ? Text(QStringLiteral("Code is too long"))
                                                                     : Text();
                                                      }}}),
                TFormField::number(hours, QStringLiteral("Hours"))};
    }
    QString formTitle() const override { return QStringLiteral("Person"); }
};

// The second field asks for the focus, so it cannot be had by simply being first.
class CodeFirstForm : public TFormBase
{
public:
    TFieldProp<Text> name{std::nullopt, true};
    TFieldProp<Text> code{std::nullopt, true};

    QList<TFormField> fields() override
    {
        return {TFormField::text(name, QStringLiteral("Name")),
                TFormField::text(code, QStringLiteral("Code"), {.autoFocus = true})};
    }
    QString formTitle() const override { return QStringLiteral("Code first"); }
};

// Fields side by side or stacked, as the record screens' small forms have them.
class SizedForm : public TFormBase
{
public:
    struct Cell
    {
        // The width in grid columns. On a narrow grid a span of 6 takes the full row unless `sm`
        // is given as well.
        int span;
        std::optional<int> sm;
        bool number = false;
    };
    SizedForm(QList<Cell> cells, double width) : m_cells(std::move(cells)), m_width(width) {}

    QList<TFormField> fields() override
    {
        QList<TFormField> out;
        // The index also picks the value behind the field. There are two text and two number
        // values, so a form can have at most two cells.
        for (qsizetype i = 0; i < m_cells.size(); ++i) {
            const Cell &cell = m_cells.at(i);
            const QString label = QStringLiteral("Field %1").arg(i + 1);
            TFormField field = cell.number ? TFormField::number(
                                   m_numbers[i], label, {.isRequired = true, .tag = QStringLiteral("Required")})
                                           : TFormField::text(m_texts[i], label,
                                                              {.isRequired = true, .obscureText = true});
            out << field.size(cell.span, cell.sm);
        }
        return out;
    }
    QString formTitle() const override { return QStringLiteral("Sized"); }
    double formWidth() const override { return m_width; }

private:
    QList<Cell> m_cells;
    double m_width;
    using Number = TFieldProp<std::optional<double>>;
    TFieldProp<Text> m_texts[2]{TFieldProp<Text>(std::nullopt, true), TFieldProp<Text>(std::nullopt, true)};
    Number m_numbers[2]{Number(std::nullopt, true), Number(std::nullopt, true)};
};

struct Window
{
    QWidget widget;
    explicit Window(int w = 1200, int h = 800)
    {
        widget.resize(w, h);
        widget.show();
        widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
    TModal *modal() const
    {
        // The last open route is the dialog opened most recently. The cast is needed because the
        // method is const while the service takes a plain widget pointer.
        const auto routes = TModalService::openRoutes(const_cast<QWidget *>(&widget));
        return routes.isEmpty() ? nullptr : routes.last()->modal();
    }
    // Needs an open dialog, since the modal is used without a null check. Gives null when no
    // button has exactly this text.
    TButton *button(const QString &text) const
    {
        for (TButton *b : modal()->findChildren<TButton *>())
            if (b->config().text == text)
                return b;
        return nullptr;
    }
};

void tap(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
} // namespace

class TestForm : public QObject
{
    Q_OBJECT
private slots:
    void validationErrorsInFieldOrder();
    void saveShowsOneToastPerErrorThenHandsTheFormBack();
    void cancelAndCloseGiveNothing_data();
    void cancelAndCloseGiveNothing();
    void returnInAFieldSaves();
    void aRefusedSaveKeepsTheDialogAndWhatWasTyped_data();
    void aRefusedSaveKeepsTheDialogAndWhatWasTyped();
    void resetRestoresThroughTheNotifiers();
    void tabMovesInReadingOrder();
    void autoFocusFieldTakesTheFirstKeys();
    void spans_data();
    void spans();
    void dialogPaddings_data();
    void dialogPaddings();
    void roomUnderTheButtons_data();
    void roomUnderTheButtons();
    void cancelTakesTheSurfaceOfANewMode();
};

void TestForm::validationErrorsInFieldOrder()
{
    PersonForm form;
    form.code.setValue(QStringLiteral("TOO LONG"));
    // The errors follow the order of the fields, not the order in which values were set: Name
    // comes first though only Code was touched.
    QCOMPARE(form.validationErrors(), (QStringList{"Name is required", "Code is too long"}));
    form.name.setValue(QStringLiteral("Ann"));
    form.code.setValue(QStringLiteral("C2"));
    QVERIFY(form.validationErrors().isEmpty());
}

void TestForm::saveShowsOneToastPerErrorThenHandsTheFormBack()
{
    ManualScheduler clock;
    ToastRecorder toasts;
    Window w;
    PersonForm form;
    // Removes the starting "C1", so that both required fields are empty and one press of Save has
    // two errors to show.
    form.code.setValue(std::nullopt);
    PersonForm *result = nullptr;
    bool done = false;
    // The captures live in the lambda object, not in the coroutine, so the lambda has to be a
    // named local that outlasts the task. The line after the await runs when the dialog has given
    // its result.
    auto run = [&]() -> QCoro::Task<> {
        result = co_await TFormService::show(ViewContext(&w.widget), &form);
        done = true;
    };
    auto task = run();
    // No waiting is needed: the coroutine runs at once up to its first suspension, and the dialog
    // is open by then.
    QVERIFY(w.modal());
    QCOMPARE(w.modal()->config().title, std::optional<QString>("Person"));
    QVERIFY(w.modal()->config().persistent);
    tap(w.button(QStringLiteral("Save")));
    QCOMPARE(toasts.lines(), (QStringList{"error|-|Name is required", "error|-|Code is required"}));
    QVERIFY(!done);
    auto fields = w.modal()->findChildren<TTextField *>();
    // Hours is a number field and is not found by this search, so index 0 is Name and index 1 is
    // Code.
    QCOMPARE(fields.size(), 2);
    QTest::keyClicks(fields[0]->editor(), QStringLiteral("Ann"));
    QTest::keyClicks(fields[1]->editor(), QStringLiteral("C9"));
    clock.advance(1000); // the button's press guard
    tap(w.button(QStringLiteral("Save")));
    QTRY_VERIFY(done);
    QCOMPARE(result, &form);
    QCOMPARE(form.name.value(), Text("Ann"));
    QCOMPARE(form.code.value(), Text("C9"));
    QVERIFY(form.name.wasUserInput());
    // Still the two from the refused press, so the successful save added no toast.
    QCOMPARE(toasts.toasts().size(), 2);
}

void TestForm::cancelAndCloseGiveNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("close button") << "close";
    QTest::newRow("Escape in a field") << "escape";
}

void TestForm::cancelAndCloseGiveNothing()
{
    QFETCH(QString, how);
    Window w;
    PersonForm form;
    // Starts as the form itself, so that a null at the end must have come from the dialog.
    PersonForm *result = &form;
    bool done = false;
    auto run = [&]() -> QCoro::Task<> {
        result = co_await TFormService::show(ViewContext(&w.widget), &form);
        done = true;
    };
    auto task = run();
    QLineEdit *editor = w.modal()->findChildren<TTextField *>().first()->editor();
    QTest::keyClicks(editor, QStringLiteral("kept"));
    // A stray tap on the dimmed page never closes a form.
    QTest::mouseClick(w.modal(), Qt::LeftButton, {}, QPoint(5, 5));
    // Lets queued events run first; a close that was merely delayed would otherwise go unnoticed.
    QVERIFY(EventLoopIdle::wait({&w.widget}));
    QVERIFY(!done);
    if (how == QLatin1String("close"))
        tap(w.modal()->closeControl());
    else if (how == QLatin1String("escape"))
        QTest::keyClick(editor, Qt::Key_Escape);
    else
        tap(w.button(QStringLiteral("Cancel")));
    QTRY_VERIFY(done);
    QCOMPARE(result, nullptr);
    QCOMPARE(form.name.value(), Text("kept")); // the dialog does not reset the form
}

void TestForm::returnInAFieldSaves()
{
    Window w;
    PersonForm form;
    // With "Ann" here and the initial "C1" in Code the form is valid, so Return has nothing to
    // hold it back.
    form.name.setValue(QStringLiteral("Ann"));
    PersonForm *result = nullptr;
    bool done = false;
    auto run = [&]() -> QCoro::Task<> {
        result = co_await TFormService::show(ViewContext(&w.widget), &form);
        done = true;
    };
    auto task = run();
    QLineEdit *editor = w.modal()->findChildren<TTextField *>().last()->editor();
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(done);
    QCOMPARE(result, &form);
}

void TestForm::aRefusedSaveKeepsTheDialogAndWhatWasTyped_data()
{
    QTest::addColumn<bool>("throws");
    QTest::newRow("refused") << false;
    QTest::newRow("failed") << true;
}

void TestForm::aRefusedSaveKeepsTheDialogAndWhatWasTyped()
{
    QFETCH(bool, throws);
    ManualScheduler clock;
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.widget));
    PersonForm form;
    PersonForm *result = nullptr;
    bool done = false;
    QStringList sent;
    // The service's answer, held until the test gives it.
    std::optional<bool> answer;
    // Stands in for a service: it notes the name it was sent, then looks for an answer every 5 ms.
    // The event loop keeps running meanwhile, so the test can act on the dialog while the save is
    // pending.
    TFormService::Submit<PersonForm> submit = [&](PersonForm &shown) -> QCoro::Task<bool> {
        sent << shown.name.value().value_or(QString());
        while (!answer)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        const bool accepted = *answer;
        // Clears the answer once used, so a later save cannot pick up an old one.
        answer.reset();
        // In the "failed" row the same refusal arrives as an exception, which the dialog must
        // survive in the same way.
        if (!accepted && throws)
            throw std::runtime_error("no reply");
        co_return accepted;
    };
    auto run = [&]() -> QCoro::Task<> {
        result = co_await TFormService::show(ViewContext(&w.widget), &form, submit);
        done = true;
    };
    auto task = run();
    QLineEdit *name = w.modal()->findChildren<TTextField *>().first()->editor();
    QTest::keyClicks(name, QStringLiteral("Ann"));
    if (throws)
        QTest::ignoreMessage(QtWarningMsg, "Save failed: no reply");
    TButton *save = w.button(QStringLiteral("Save"));
    // Gives the keyboard a known place, which is compared after the refusal.
    save->setFocus();
    tap(save);
    QCOMPARE(sent, QStringList{"Ann"});
    // While the service answers, nothing saves again or closes the dialog.
    QVERIFY(!w.button(QStringLiteral("Cancel"))->isEnabled());
    QVERIFY(!w.modal()->closeControl()->isEnabled());
    QTest::keyClick(name, Qt::Key_Return);
    clock.advance(1000); // the button's press guard
    // With the press guard run out, the pending save is what must stop this tap, as it must stop
    // the Return above. The list of sent names stays at one.
    tap(save);
    QCOMPARE(sent.size(), 1);

    answer = false;
    // Cancel being enabled again is the sign that the refusal has been dealt with, so the checks
    // below wait for it.
    QTRY_VERIFY(w.button(QStringLiteral("Cancel"))->isEnabled());
    QVERIFY(!done);
    QVERIFY(w.modal());
    QCOMPARE(name->text(), QStringLiteral("Ann"));
    QCOMPARE(form.name.value(), Text("Ann"));
    // The keyboard stays where it was, not on a field whose text the next key would replace.
    QCOMPARE(QApplication::focusWidget(), save);

    // Corrected and saved again: accepted, the dialog closes with the form.
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("e"));
    clock.advance(1000); // the button's press guard
    // Given before the tap this time, so the submit finds it at once and does not wait.
    answer = true;
    tap(w.button(QStringLiteral("Save")));
    QTRY_VERIFY(done);
    QCOMPARE(result, &form);
    QCOMPARE(sent, (QStringList{"Ann", "Anne"}));
}

void TestForm::resetRestoresThroughTheNotifiers()
{
    PersonForm form;
    // The builder works without a dialog, and the keys below are sent to its editor directly, so
    // no window is shown.
    TFormBuilder builder(&form);
    auto *name = qobject_cast<TTextField *>(builder.controls().at(0));
    QVERIFY(name);
    QTest::keyClicks(name->editor(), QStringLiteral("Bob"));
    QCOMPARE(form.name.value(), Text("Bob"));
    form.reset();
    QCOMPARE(form.name.value(), Text());
    // The form was reset, not the control: the editor is empty because the value's notifier told
    // it.
    QCOMPARE(name->editor()->text(), QString());
    QCOMPARE(form.code.value(), Text("C1"));
}

void TestForm::tabMovesInReadingOrder()
{
    Window w;
    PersonForm form;
    auto task = TFormService::show(ViewContext(&w.widget), &form);
    TModal *modal = w.modal();
    QList<QLineEdit *> editors;
    for (TTextField *f : modal->findChildren<TTextField *>())
        editors.append(f->editor());
    // A class template cannot carry Qt's own type information, so the number field is found by a
    // dynamic cast over all widgets. It is appended last, which matches its place in the form.
    for (QWidget *w : modal->findChildren<QWidget *>())
        if (auto *number = dynamic_cast<TNumberField<double> *>(w))
            editors.append(number->editor());
    QCOMPARE(editors.size(), 3);
    editors[0]->setFocus();
    QTRY_VERIFY(editors[0]->hasFocus());
    for (int i = 1; i < 3; ++i) {
        // Sent to whichever widget has the focus now, so each step starts from where the last one
        // really ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), editors[i]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Backtab from Hours, the third stop, leads to Code at index 1.
    QTRY_COMPARE(QApplication::focusWidget(), editors[1]);
    QCOMPARE(editors[0]->accessibleName(), QStringLiteral("Name"));
    // Ends the dialog while its form still exists: the form is declared after the window and so is
    // destroyed before it.
    tap(w.button(QStringLiteral("Cancel")));
}

void TestForm::autoFocusFieldTakesTheFirstKeys()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.widget));
    CodeFirstForm form;
    auto task = TFormService::show(ViewContext(&w.widget), &form);
    QLineEdit *code = nullptr;
    for (TTextField *f : w.modal()->findChildren<TTextField *>())
        if (f->config().label == QStringLiteral("Code"))
            code = f->editor();
    QVERIFY(code);
    QTRY_COMPARE(QApplication::focusWidget(), code);
    // The keys go to the focused widget and not to the Code editor by name, so they reach the
    // value only if the autofocus worked.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A3"));
    QCOMPARE(form.code.value(), Text(QStringLiteral("A3")));
    tap(w.button(QStringLiteral("Cancel")));
}

void TestForm::spans_data()
{
    QTest::addColumn<int>("gridWidth");
    QTest::addColumn<std::optional<int>>("span");
    QTest::addColumn<std::optional<int>>("sm");
    QTest::addColumn<double>("fraction");
    QTest::newRow("no size, wide") << 900 << std::optional<int>() << std::optional<int>() << 1.0;
    QTest::newRow("6, wide") << 900 << std::optional<int>(6) << std::optional<int>() << 0.5;
    // The same span as the row above, but at 500 wide it fills the row. The next row shows that an
    // explicit `sm` keeps it at half.
    QTest::newRow("6, narrow") << 500 << std::optional<int>(6) << std::optional<int>() << 1.0;
    QTest::newRow("6 with sm 6, narrow") << 500 << std::optional<int>(6) << std::optional<int>(6) << 0.5;
}

void TestForm::spans()
{
    QFETCH(int, gridWidth);
    QFETCH(std::optional<int>, span);
    QFETCH(std::optional<int>, sm);
    QFETCH(double, fraction);
    PersonForm form;
    form.nameSpan = span;
    form.nameSm = sm;
    TFormBuilder builder(&form);
    builder.resize(gridWidth, 400);
    builder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&builder));
    QWidget *cell = builder.controls().first()->parentWidget();
    QVERIFY(qobject_cast<TGridCol *>(cell));
    // Columns are separated by 16 pixels, so a cell is (grid + 16) * fraction - 16 wide. Half of
    // 900 gives 916 * 0.5 - 16 = 442, and two of those plus the gap make 900 again. Two pixels are
    // allowed for rounding.
    QVERIFY(qAbs(cell->width() - (gridWidth + 16) * fraction + 16) <= 2);
}

void TestForm::dialogPaddings_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("buttonGap");
    QTest::addColumn<bool>("fullscreen");
    // The paddings and the full-screen choice change at different widths: 800 is full screen like
    // 500, but has the wider paddings of 1200.
    QTest::newRow("800 wide") << 800 << 25 << 30 << true;
    QTest::newRow("500 wide") << 500 << 10 << 20 << true;
    QTest::newRow("1200 wide") << 1200 << 25 << 30 << false;
}

void TestForm::dialogPaddings()
{
    QFETCH(int, width);
    QFETCH(int, padding);
    QFETCH(int, buttonGap);
    QFETCH(bool, fullscreen);
    Window w(width, 800);
    PersonForm form;
    auto task = TFormService::show(ViewContext(&w.widget), &form);
    TModal *modal = w.modal();
    QCOMPARE(modal->config().fullscreen, fullscreen);
    QWidget *body = modal->body();
    QCOMPARE(body->layout()->contentsMargins(), QMargins(padding, padding, padding, padding));
    // The gap above the buttons is the top margin of the row that holds them, reached as the
    // parent of Save.
    QWidget *buttons = w.button(QStringLiteral("Save"))->parentWidget();
    QCOMPARE(buttons->layout()->contentsMargins().top(), buttonGap);
    // The column keeps its content's height: on a full-screen dialog the buttons follow the
    // fields instead of standing somewhere down the empty page.
    auto *grid = body->findChild<TFormBuilder *>();
    QVERIFY(grid);
    QTRY_VERIFY(buttons->isVisible());
    QTRY_COMPARE(grid->height(), grid->sizeHint().height());
    // The bottom of a QRect is its last row of pixels, so one more is the first row below the
    // grid. No space is left between them, as the gap lies inside the button row.
    QCOMPARE(buttons->geometry().top(), grid->geometry().bottom() + 1);
    tap(w.button(QStringLiteral("Cancel")));
}

Q_DECLARE_METATYPE(QList<SizedForm::Cell>)

void TestForm::roomUnderTheButtons_data()
{
    QTest::addColumn<QList<SizedForm::Cell>>("cells");
    QTest::addColumn<double>("width");
    QTest::newRow("one number in 400") << QList<SizedForm::Cell>{{6, std::nullopt, true}} << 400.0;
    // The first cell has no `sm` and takes the whole row, so this form has two rows, while the two
    // halves of the next case share one.
    QTest::newRow("a full row, then a half") << QList<SizedForm::Cell>{{6, std::nullopt}, {6, 6}} << 600.0;
    QTest::newRow("two halves") << QList<SizedForm::Cell>{{6, 6}, {6, 6}} << 600.0;
}

void TestForm::roomUnderTheButtons()
{
    QFETCH(QList<SizedForm::Cell>, cells);
    QFETCH(double, width);
    Window w(1200, 800);
    SizedForm form(cells, width);
    auto task = TFormService::show(ViewContext(&w.widget), &form);
    TModal *modal = w.modal();
    QVERIFY(modal);
    TButton *save = w.button(QStringLiteral("Save"));
    QTRY_VERIFY(save->isVisible());
    // Mapped into the box, because the button's own position is relative to its direct parent.
    const QRect inBox(save->mapTo(modal->box(), QPoint(0, 0)), save->size());
    // A box is at least 250 high: below that the room under the buttons is the box's.
    const int below = modal->box()->height() - inBox.bottom() - 1;
    if (modal->box()->height() > 250)
        QCOMPARE(below, 25);
    else
        QVERIFY2(below >= 25 && modal->box()->height() == 250, qPrintable(QString::number(below)));
    tap(w.button(QStringLiteral("Cancel")));
}

// The dialog's Cancel wears the scheme's surface: a switch while it is open gives it the new one.
void TestForm::cancelTakesTheSurfaceOfANewMode()
{
    TThemeHost &host = TThemeHost::instance();
    // The theme host is shared by the whole program, so the test sets its starting mode instead of
    // relying on what ran before.
    host.setMode(TThemeMode::light);
    // A failed check returns from the function early; the guard puts the light mode back in that
    // case too.
    const auto restore = qScopeGuard([&host] { host.setMode(TThemeMode::light); });
    Window w;
    PersonForm form;
    auto task = TFormService::show(ViewContext(&w.widget), &form);
    TButton *cancel = w.button(QStringLiteral("Cancel"));
    QVERIFY(cancel);
    const TWidgetTheme light = TWidgetTheme::surfaceTheme(ViewContextX::colorScheme());
    QCOMPARE(cancel->config().widgetTheme->background, light.background);

    host.setMode(TThemeMode::dark);
    const TWidgetTheme dark = TWidgetTheme::surfaceTheme(ViewContextX::colorScheme());
    // If both modes had the same background, the comparison below would pass without the button
    // having changed.
    QVERIFY(dark.background != light.background);
    // Read through the pointer taken before the switch and without waiting, so the open button
    // itself must be updated during the mode change.
    QCOMPARE(cancel->config().widgetTheme->background, dark.background);
    QCOMPARE(cancel->config().widgetTheme->foreground, dark.foreground);
    tap(cancel);
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
