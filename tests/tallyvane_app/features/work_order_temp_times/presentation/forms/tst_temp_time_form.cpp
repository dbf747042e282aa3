/*
 * Drives the temp-time edit form inside its real dialog with simulated keys and clicks, in a fixed
 * Berlin time zone. Each test opens the dialog through open(), which starts a coroutine that
 * stores the dialog's result and then raises a done flag. The tests type into fields found by
 * label, compare the linked fields and the form's own values, and close the dialog with Save or
 * Cancel where the result matters. The window goes before the form it shows, and the time zone is
 * restored last.
 */
#include "features/work_order_temp_times/presentation/forms/temp_time_form.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/checkbox/t_checkbox.h"
#include "qo_widgets/widgets/form/t_form_service.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/text_field/t_date_time_text_field.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "support/test_fixtures.h"

#include <QLineEdit>
#include <QtTest>

using Row = WorkOrderTempTimeViewModel;

namespace {
// Nine hours are above the 8-hour limit, so the form starts with Send unticked and a test has to
// lower the hours to see it ticked.
Row row()
{
    Row r;
    r.tempTimeId = QStringLiteral("t1");
    r.person = TempTimePerson{.userName = QStringLiteral("Ann Lee")};
    r.workCentre = TempTimeWorkCentre{.workCenterName = QStringLiteral("Assembly")};
    r.workOrderNumber = QStringLiteral("12345");
    r.activity = TempTimeActivity{.classificationId = QStringLiteral("c1"),
                                  .classificationCode = QStringLiteral("ASM"),
                                  .classificationDescription = QStringLiteral("Assembly work")};
    r.startTime = QStringLiteral("2024-03-05T05:00:00Z"); // 06:00 in Berlin
    r.endTime = QStringLiteral("2024-03-05T14:00:00Z"); // 15:00, 9 hours
    return r;
}

TModal *openModal(QWidget *window)
{
    // The last open route is taken as the current dialog; with none open the result is null, which
    // open() polls on.
    const auto routes = TModalService::openRoutes(window);
    return routes.isEmpty() ? nullptr : routes.last()->modal();
}

template<class Field>
QLineEdit *editorIn(QWidget *root, const QString &label)
{
    // Searches the whole widget tree below root and takes the first field whose configured label
    // matches exactly.
    for (Field *field : root->findChildren<Field *>())
        if (field->config().label == label)
            return field->editor();
    return nullptr;
}

QLineEdit *editorOf(QWidget *window, const QString &label)
{
    // Plain text fields are tried first and date fields second, so a test can name a label without
    // knowing which kind of field carries it.
    TModal *modal = openModal(window);
    if (!modal)
        return nullptr;
    if (QLineEdit *editor = editorIn<TTextField>(modal, label))
        return editor;
    return editorIn<TDateTimeTextField>(modal, label);
}

// Types text at the end of the field, as a user would.
void typeInto(QLineEdit *editor, const QString &text, bool clearFirst = true)
{
    // A null editor is recorded as a failure, but the macro returns from this helper only, not
    // from the calling test.
    QVERIFY(editor);
    editor->setFocus();
    if (clearFirst) {
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
    }
    QTest::keyClicks(editor, text);
}

// The result is written before the flag, so a test that has seen the flag can read the result.
// Both pointers are used after the dialog closes and must stay valid until then.
QCoro::Task<> showInto(ViewContext context, TempTimeForm *form, TempTimeForm **out, bool *done)
{
    *out = co_await TFormService::show(context, form);
    *done = true;
}
} // namespace

// The edit form in its dialog: typing hours moves the end at once, fewer than 8
// hours tick Send, and Save hands back what the fields show.
class TestTempTimeForm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void typingHoursMovesTheEndAndTicksSend();
    void typingAnEndRecomputesTheHours();
    void cancelHandsBackNothing();

private:
    TempTimeForm &open();
    std::unique_ptr<ScopedTimeZone> m_tz;
    std::unique_ptr<TempTimeForm> m_form;
    std::unique_ptr<QWidget> m_window;
    TempTimeForm *m_result = nullptr;
    bool m_done = false;
};

void TestTempTimeForm::init()
{
    // The zone is set before any form is built, because the form shows the UTC times of the row as
    // local ones: 05:00Z becomes 06:00.
    m_tz = std::make_unique<ScopedTimeZone>("Europe/Berlin");
    m_window = std::make_unique<QWidget>();
    m_window->resize(1280, 800);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_result = nullptr;
    m_done = false;
}

void TestTempTimeForm::cleanup()
{
    m_window.reset();
    m_form.reset(); // after the dialog that shows it
    m_tz.reset();
}

TempTimeForm &TestTempTimeForm::open()
{
    m_form = std::make_unique<TempTimeForm>(row());
    // The task is deliberately not awaited: a QCoro task starts running at once, and this one
    // resumes when the dialog is closed.
    showInto(ViewContext(m_window.get()), m_form.get(), &m_result, &m_done);
    // QTRY_VERIFY contains a bare return, which would not compile in a function returning a
    // reference, so it sits in a lambda of its own.
    [this] { QTRY_VERIFY(openModal(m_window.get())); }();
    return *m_form;
}

void TestTempTimeForm::typingHoursMovesTheEndAndTicksSend()
{
    TempTimeForm &form = open();
    QCOMPARE(form.hoursText.value(), std::optional<QString>("9.00"));
    QCOMPARE(form.sent.value(), std::optional<bool>(false));
    QLineEdit *hours = editorOf(m_window.get(), "Hours");
    QLineEdit *end = editorOf(m_window.get(), "End Date");
    QVERIFY(hours && end);
    QCOMPARE(end->text(), QStringLiteral("05/03/2024 15:00"));

    typeInto(hours, "10"); // through "1", which must not tick Send
    // The start is 06:00 local time, so 10 hours put the end at 16:00, before the edit is even
    // finished.
    QCOMPARE(end->text(), QStringLiteral("05/03/2024 16:00"));
    emit hours->editingFinished();
    QCOMPARE(form.sent.value(), std::optional<bool>(false));

    typeInto(hours, "7.25"); // through "7" and "7." without the text jumping
    QCOMPARE(hours->text(), QStringLiteral("7.25"));
    // 06:00 plus 7.25 hours is 13:15.
    QCOMPARE(end->text(), QStringLiteral("05/03/2024 13:15"));
    emit hours->editingFinished();
    QCOMPARE(form.sent.value(), std::optional<bool>(true));
    TModal *modal = openModal(m_window.get());
    const auto boxes = modal->findChildren<TCheckbox *>();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first()->value(), std::optional<bool>(true));

    typeInto(hours, "7.5");
    emit hours->editingFinished();
    // Finishing the edit rewrites the text with two decimals; while typing it is left as entered.
    QCOMPARE(hours->text(), QStringLiteral("7.50"));

    TButton *save = nullptr;
    for (TButton *b : modal->findChildren<TButton *>())
        if (b->shownLabel() == QLatin1String("Save"))
            save = b;
    QVERIFY(save);
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(m_done);
    // Save hands back the very form that was passed in, not a copy.
    QCOMPARE(m_result, m_form.get());
    const TempTimeFormValues values = form.values();
    QCOMPARE(values.hours, 7.5);
    // The end follows the last hours typed: 06:00 plus 7.5 hours is 13:30 local time.
    QCOMPARE(values.endDate, QDateTime(QDate(2024, 3, 5), QTime(13, 30)));
    QCOMPARE(values.sent, true);
}

void TestTempTimeForm::typingAnEndRecomputesTheHours()
{
    TempTimeForm &form = open();
    QLineEdit *end = editorOf(m_window.get(), "End Date");
    QLineEdit *hours = editorOf(m_window.get(), "Hours");
    // Nine digits fill the date and only the first digit of the hour; a full entry takes twelve.
    typeInto(end, "050320241"); // incomplete: nothing moves
    QCOMPARE(hours->text(), QStringLiteral("9.00"));
    typeInto(end, "050320240500"); // before the start
    // An end of 05:00 lies one hour before the 06:00 start, and the hours stop at zero instead of
    // becoming -1. Zero is under 8, so Send is ticked as well.
    QCOMPARE(hours->text(), QStringLiteral("0.00"));
    QCOMPARE(form.sent.value(), std::optional<bool>(true));
    const TempTimeFormValues values = form.values();
    QCOMPARE(values.endDate, QDateTime(QDate(2024, 3, 5), QTime(5, 0)));
    QCOMPARE(values.hours, 0.0);
    QCOMPARE(values.classificationCode, QStringLiteral("ASM"));
    QCOMPARE(values.workOrderNumber, QStringLiteral("12345"));
}

void TestTempTimeForm::cancelHandsBackNothing()
{
    open();
    TButton *cancel = nullptr;
    for (TButton *b : openModal(m_window.get())->findChildren<TButton *>())
        if (b->shownLabel() == QLatin1String("Cancel"))
            cancel = b;
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(m_done);
    // Null tells the caller about the cancel; the form itself still exists, owned by m_form.
    QVERIFY(!m_result);
}

QTEST_MAIN(TestTempTimeForm)
#include "tst_temp_time_form.moc"
