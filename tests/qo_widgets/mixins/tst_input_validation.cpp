/*
 * Checks how a text field validates its value, first through the validation mixin alone and then
 * through a field in a shown window. Edits and notifier changes start a delayed check, which the
 * tests run by advancing a manual clock instead of waiting; losing the focus or calling
 * triggerValidation checks at once. The results are read from the field's error notifier, its
 * error state and the lines under it. Other tests pin down how the configuration, an outside
 * notifier and the change callback share one value.
 */
#include "qo_widgets/helpers/t_focus_node.h"
#include "qo_widgets/mixins/t_input_validation_mixin.h"
#include "qo_widgets/widgets/field_wrapper/t_field_wrapper.h"
#include "qo_widgets/widgets/text_field/t_field_editor.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "support/manual_scheduler.h"

#include <QLabel>
#include <QtTest>

using Rule = TValidationRule<QString>;
// QFETCH and addColumn need these types registered with the meta-type system, and the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(QList<Rule>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
Rule tooShort()
{
    return [](const std::optional<QString> &v) -> std::optional<QString> {
        // An absent value passes; only a present text of fewer than 3 characters fails.
        if (v && v->size() < 3)
            return QStringLiteral("Too short");
        return std::nullopt;
    };
}
Rule passes()
{
    // Returns a message that is present but empty, where the other rules return nullopt when they
    // pass. The "rules in order" row uses it to show that an empty message adds no error line.
    return [](const std::optional<QString> &) -> std::optional<QString> { return QString(); };
}
Rule noDigits()
{
    return [](const std::optional<QString> &v) -> std::optional<QString> {
        if (v && v->contains(QRegularExpression(QStringLiteral("\\d"))))
            return QStringLiteral("No digits");
        return std::nullopt;
    };
}

// A text field in a shown window, with a callback log.
struct Fixture
{
    // Declared first, so it exists before the field is built and is destroyed only after the
    // window and its children.
    ManualScheduler clock;
    QWidget window;
    TTextField *field = nullptr;
    QLineEdit *other = nullptr;
    QList<std::optional<QString>> reported;

    explicit Fixture(TTextField::Config config = {})
    {
        // Replaces any callback the caller put into the config, so a test that needs its own has
        // to set it later with setConfig. The lambda holds this, which ties the log to the
        // fixture's address.
        config.onValueChanged = [this](const std::optional<QString> &v) { reported.append(v); };
        auto *layout = new QVBoxLayout(&window);
        field = new TTextField(config, &window);
        other = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QStringList errors() const { return field->errorsNotifier.value(); }
    void type(const QString &text) { QTest::keyClicks(field->editor(), text); }
};

TTextField::Config required(const QString &label)
{
    TTextField::Config c;
    c.label = label;
    c.isRequired = true;
    return c;
}
} // namespace

class TestInputValidation : public QObject
{
    Q_OBJECT
private slots:
    void validateValue_data();
    void validateValue();
    void validatesAfterTheLastChange();
    void focusLossValidatesAtOnce();
    void withoutRulesNeverValidates();
    void startValueIsShownNotValidated();
    void notifierDrivesTheFieldWithoutTheCallback();
    void userEditWritesTheNotifierAfterTheCallback();
    void notifierSwapAndDrop();
    void droppingValidationClearsShownErrors();
    void disposedWithAPendingCheck();
    void errorsReplaceTheHelperLine();
};

void TestInputValidation::validateValue_data()
{
    QTest::addColumn<std::optional<QString>>("label");
    QTest::addColumn<bool>("isRequired");
    QTest::addColumn<QList<Rule>>("rules");
    QTest::addColumn<std::optional<QString>>("value");
    QTest::addColumn<QStringList>("messages");
    const auto name = std::optional<QString>(QStringLiteral("Name"));
    const auto none = std::optional<QString>();
    // A missing value and one of spaces only both count as empty for a required field. The message
    // starts with the label, or with "This field" when there is none.
    QTest::newRow("required, absent") << name << true << QList<Rule>{} << none << QStringList{"Name is required"};
    QTest::newRow("required, spaces") << name << true << QList<Rule>{} << std::optional<QString>("   ")
                                      << QStringList{"Name is required"};
    QTest::newRow("required without a label")
        << none << true << QList<Rule>{} << none << QStringList{"This field is required"};
    QTest::newRow("required, rules do not run")
        << name << true << QList<Rule>{tooShort()} << none << QStringList{"Name is required"};
    // An empty text has size 0, below the limit of 3, so tooShort would report it if it ran. An
    // optional field skips its rules for an empty value.
    QTest::newRow("optional empty: rules do not run")
        << name << false << QList<Rule>{tooShort()} << std::optional<QString>("") << QStringList{};
    // "1" holds a digit and is 1 character long, so the first and third rules both fail. Checking
    // does not stop at the first failure, and the messages keep the order of the rules.
    QTest::newRow("rules in order") << name << false << QList<Rule>{noDigits(), passes(), tooShort()}
                                    << std::optional<QString>("1") << QStringList{"No digits", "Too short"};
    QTest::newRow("passing") << name << true << QList<Rule>{tooShort()} << std::optional<QString>("Anna")
                             << QStringList{};
}

void TestInputValidation::validateValue()
{
    QFETCH(std::optional<QString>, label);
    QFETCH(bool, isRequired);
    QFETCH(QList<Rule>, rules);
    QFETCH(std::optional<QString>, value);
    QFETCH(QStringList, messages);
    TInputValidationMixin<QString> mixin{label, isRequired, rules};
    QCOMPARE(mixin.validateValue(value), messages);
}

void TestInputValidation::validatesAfterTheLastChange()
{
    Fixture f(required(QStringLiteral("Name")));
    f.field->editor()->setFocus();
    f.type(QStringLiteral("a"));
    // Typing and deleting leaves the required field empty, so a check at any later moment would
    // report an error.
    QTest::keyClick(f.field->editor(), Qt::Key_Backspace);
    f.clock.advance(1000);
    f.type(QStringLiteral("b"));
    QTest::keyClick(f.field->editor(), Qt::Key_Backspace);
    // The second edit came at 1000 and restarted the delay, so the check is due at 1000 + 1500 =
    // 2500. Here the clock stands at 2499; a delay counted from the first edit would have fired at
    // 1500.
    f.clock.advance(1499);
    QVERIFY(f.errors().isEmpty());
    f.clock.advance(1);
    QCOMPARE(f.errors(), QStringList{"Name is required"});
    QVERIFY(f.field->states().testFlag(TControlState::error));
    f.type(QStringLiteral("Bo"));
    // The old error goes away once the new check has run on "Bo", a full delay after the last key.
    f.clock.advance(1500);
    QVERIFY(f.errors().isEmpty());
    QCOMPARE(f.reported.last(), std::optional<QString>("Bo"));
}

void TestInputValidation::focusLossValidatesAtOnce()
{
    Fixture f(required(QStringLiteral("Name")));
    f.field->editor()->setFocus();
    QTRY_VERIFY(f.field->isFocused());
    QVERIFY(f.errors().isEmpty()); // entering validates nothing
    f.type(QStringLiteral("x"));
    QTest::keyClick(f.field->editor(), Qt::Key_Backspace);
    // A delayed check is waiting at this point, so the error that appears below without advancing
    // the clock must come from the loss of focus.
    QCOMPARE(f.clock.pendingCount() > 0, true);
    f.other->setFocus();
    QTRY_VERIFY(!f.field->isFocused());
    QCOMPARE(f.errors(), QStringList{"Name is required"});
    const int pending = f.clock.pendingCount();
    f.clock.advance(2000);
    QCOMPARE(f.errors(), QStringList{"Name is required"});
    // The waiting check may be cancelled by the focus loss or left to run out; either is accepted,
    // as long as the error list stays the same and no check remains.
    QVERIFY(pending == 0 || f.clock.pendingCount() == 0);
}

void TestInputValidation::withoutRulesNeverValidates()
{
    Fixture f;
    f.type(QStringLiteral("abc"));
    // With neither isRequired nor rules no check is even scheduled, yet the edit is still
    // reported.
    QCOMPARE(f.clock.pendingCount(), 0);
    QVERIFY(f.errors().isEmpty());
    QCOMPARE(f.reported.last(), std::optional<QString>("abc"));
}

void TestInputValidation::startValueIsShownNotValidated()
{
    TTextField::Config config = required(QStringLiteral("Name"));
    config.value = QStringLiteral("  ");
    Fixture f(config);
    // Two spaces would fail the required check, but a start value is only displayed: it schedules
    // no check and does not call the callback.
    QCOMPARE(f.field->editor()->text(), QStringLiteral("  "));
    QCOMPARE(f.clock.pendingCount(), 0);
    QVERIFY(f.reported.isEmpty());
}

void TestInputValidation::notifierDrivesTheFieldWithoutTheCallback()
{
    TValueNotifier<std::optional<QString>> notifier(QStringLiteral("first"));
    TTextField::Config config = required(QStringLiteral("Name"));
    config.notifier = &notifier;
    // The notifier wins over the config's own value, as the text "first" below shows.
    config.value = QStringLiteral("ignored");
    Fixture f(config);
    QCOMPARE(f.field->editor()->text(), QStringLiteral("first"));
    notifier.setValue(QStringLiteral("second"));
    QCOMPARE(f.field->editor()->text(), QStringLiteral("second"));
    // Text set from outside puts the cursor at its end: "second" has 6 characters.
    QCOMPARE(f.field->editor()->cursorPosition(), 6);
    QVERIFY(f.reported.isEmpty());
    notifier.setValue(std::nullopt);
    // A change made through the notifier starts the same delayed check as typing, although it is
    // not reported to the callback.
    f.clock.advance(1500);
    QCOMPARE(f.errors(), QStringList{"Name is required"});
}

void TestInputValidation::userEditWritesTheNotifierAfterTheCallback()
{
    // Declared before the fixture, like order, so both outlive the field that refers to them.
    TValueNotifier<std::optional<QString>> notifier;
    QStringList order;
    notifier.addListener([&] { order << QStringLiteral("notifier"); });
    TTextField::Config config;
    config.notifier = &notifier;
    Fixture f(config);
    // The lambda is called on the spot and yields a copy of the config with a logging callback,
    // which takes the place of the one the fixture installed.
    f.field->setConfig([&] {
        TTextField::Config c = config;
        c.onValueChanged = [&](const std::optional<QString> &) { order << QStringLiteral("callback"); };
        return c;
    }());
    f.type(QStringLiteral("a"));
    QCOMPARE(order, (QStringList{"callback", "notifier"}));
    QCOMPARE(notifier.value(), std::optional<QString>("a"));
    // Emptying reports no value; a field that cannot be absent reports the empty text.
    QTest::keyClick(f.field->editor(), Qt::Key_Backspace);
    QCOMPARE(notifier.value(), std::optional<QString>());
    TTextField::Config strict;
    // Without nullable, deleting the last character reports a present, empty text instead of
    // nullopt.
    strict.nullable = false;
    Fixture g(strict);
    g.type(QStringLiteral("a"));
    QTest::keyClick(g.field->editor(), Qt::Key_Backspace);
    QCOMPARE(g.reported.last(), std::optional<QString>(QString()));
}

void TestInputValidation::notifierSwapAndDrop()
{
    TValueNotifier<std::optional<QString>> a(QStringLiteral("from a"));
    TValueNotifier<std::optional<QString>> b(QStringLiteral("from b"));
    TTextField::Config config;
    config.notifier = &a;
    Fixture f(config);
    config.notifier = &b;
    f.field->setConfig(config);
    QCOMPARE(f.field->value(), std::optional<QString>("from b"));
    // The swap has to unsubscribe from the old notifier; otherwise the late write to a would
    // overwrite the text from b.
    QCOMPARE(a.listenerCount(), 0);
    a.setValue(QStringLiteral("late"));
    QCOMPARE(f.field->editor()->text(), QStringLiteral("from b"));
    // Dropping the notifier keeps the value the configuration carries.
    config.notifier = nullptr;
    config.value = QStringLiteral("own");
    f.field->setConfig(config);
    QCOMPARE(f.field->value(), std::optional<QString>("own"));
    QCOMPARE(f.field->editor()->text(), QStringLiteral("own"));
    QCOMPARE(b.listenerCount(), 0);
}

void TestInputValidation::droppingValidationClearsShownErrors()
{
    Fixture f(required(QStringLiteral("Name")));
    f.field->triggerValidation(std::nullopt);
    QCOMPARE(f.errors(), QStringList{"Name is required"});
    f.field->setConfig(TTextField::Config());
    QVERIFY(f.errors().isEmpty());
    QVERIFY(!f.field->states().testFlag(TControlState::error));
    // With the requirement gone an explicit check has no rule to fail, so the error does not come
    // back.
    f.field->triggerValidation(std::nullopt);
    QVERIFY(f.errors().isEmpty());
}

void TestInputValidation::disposedWithAPendingCheck()
{
    auto f = std::make_unique<Fixture>(required(QStringLiteral("Name")));
    f->type(QStringLiteral("a"));
    QTest::keyClick(f->field->editor(), Qt::Key_Backspace);
    // Deleting the field by hand also removes it from the window's children, so the window does
    // not delete it again later. The check for the emptied text is still waiting at this point.
    delete f->field;
    f->clock.advance(2000); // nothing runs on the freed control
    QCOMPARE(f->clock.pendingCount(), 0);
}

void TestInputValidation::errorsReplaceTheHelperLine()
{
    TTextField::Config config = required(QStringLiteral("Name"));
    config.helperText = QStringLiteral("Your full name");
    Fixture f(config);
    auto helperText = [&] {
        // The helper is looked up on each call, since the wrapper changes it with the errors. A
        // missing helper or one that is not a label gives an empty text.
        auto *label = qobject_cast<QLabel *>(f.field->wrapper()->helper());
        return label ? label->text() : QString();
    };
    QCOMPARE(helperText(), QStringLiteral("Your full name"));
    f.field->triggerValidation(std::nullopt);
    QCOMPARE(helperText(), QString());
    const QList<QLabel *> lines = f.field->wrapper()->errors()->findChildren<QLabel *>();
    // One message makes one label, with the bullet added by the wrapper and not by the mixin.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first()->text(), QStringLiteral("• Name is required"));
    // "Ann" satisfies the required check, so the error line goes and the helper text returns.
    f.field->triggerValidation(QStringLiteral("Ann"));
    QCOMPARE(helperText(), QStringLiteral("Your full name"));
}

QTEST_MAIN(TestInputValidation)
#include "tst_input_validation.moc"
