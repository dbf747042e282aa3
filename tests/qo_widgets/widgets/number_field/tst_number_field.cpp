/*
 * Checks a numeric entry field from two sides: the theme functions that turn numbers into text and
 * back, and live widgets that are stepped, typed into, focused and destroyed. Table-driven slots
 * take their rows from the slot of the same name ending in _data, and QFETCH reads a row back by
 * column name, so names and types must agree in both. The widget slots share no state, as each
 * builds its fields from a Config of its own. Running through them is the difference between a
 * value of zero and an absent value, which look alike on screen because both give empty text.
 */
#include "qo_widgets/enum/value_type.h"
#include "qo_widgets/formatters/base_value_type_x.h"
#include "qo_widgets/widgets/number_field/t_number_field.h"
#include "support/manual_scheduler.h"

#include <QtTest>

// Test columns carry their values through Qt's meta-type system, so the optional types used with
// addColumn and QFETCH are declared to it here, at file scope and ahead of their first use.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestNumberField : public QObject
{
    Q_OBJECT
private slots:
    void formatValue_data();
    void formatValue();
    void parseDecimal_data();
    void parseDecimal();
    void parseInteger_data();
    void parseInteger();
    void valueTypes_data();
    void valueTypes();
    void stepping();
    void zeroShowsEmptyAndPassesRequired();
    void loneMinusInAStrictInteger();
    void floatingReformatsOnFocus();
    void outlivesTheValueItShows();
};

void TestNumberField::formatValue_data()
{
    QTest::addColumn<std::optional<double>>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("absent") << std::optional<double>() << "";
    QTest::newRow("zero") << std::optional<double>(0.0) << "";
    QTest::newRow("2.5") << std::optional<double>(2.5) << "2.50";
    QTest::newRow("3") << std::optional<double>(3) << "3.00";
    // Tells rounding from cutting off: 1.006 cut to two decimals would give 1.00.
    QTest::newRow("rounded") << std::optional<double>(1.006) << "1.01";
    QTest::newRow("negative") << std::optional<double>(-1) << "-1.00";
}

void TestNumberField::formatValue()
{
    QFETCH(std::optional<double>, value);
    QFETCH(QString, text);
    QCOMPARE(TNumberFieldTheme::defaultTheme(TColorScheme::light()).formatValue(value), text);
    // The same rows serve the integer overload. The cast drops the fraction, so 2.5 is expected as
    // "2" and 1.006 as "1", while 0.0 becomes an empty text. The absent row is skipped because an
    // empty optional must not be dereferenced.
    if (value)
        QCOMPARE(TNumberFieldTheme().formatValue(std::optional<qint64>(qint64(*value))),
                 qint64(*value) == 0 ? QString() : QString::number(qint64(*value)));
}

void TestNumberField::parseDecimal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<double>>("value");
    // Blanks count as no input, so the result is absent and not zero.
    QTest::newRow("blank") << "  " << std::optional<double>();
    // A number still being typed must already parse: on the way to 1.5 the text passes through
    // "1.".
    QTest::newRow("1.") << "1." << std::optional<double>(1);
    QTest::newRow(".5") << ".5" << std::optional<double>(0.5);
    QTest::newRow("-.5") << "-.5" << std::optional<double>(-0.5);
    // A sign or a point without a digit holds no number. The result is absent, which keeps it
    // apart from a typed 0.
    QTest::newRow("lone minus") << "-" << std::optional<double>();
    QTest::newRow("lone point") << "." << std::optional<double>();
    QTest::newRow("minus point") << "-." << std::optional<double>();
    QTest::newRow("2.25") << "2.25" << std::optional<double>(2.25);
}

void TestNumberField::parseDecimal()
{
    QFETCH(QString, text);
    QFETCH(std::optional<double>, value);
    QCOMPARE(TNumberFieldTheme::parseValue<double>(text), value);
}

void TestNumberField::parseInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("value");
    QTest::newRow("blank") << "" << std::optional<qint64>();
    QTest::newRow("lone minus") << "-" << std::optional<qint64>();
    QTest::newRow("-12") << "-12" << std::optional<qint64>(-12);
    // The upper end of qint64 must come back digit for digit. A detour through double would lose
    // it, since a double holds whole numbers exactly only up to 2^53.
    QTest::newRow("largest") << "9223372036854775807" << std::optional<qint64>(Q_INT64_C(9223372036854775807));
}

void TestNumberField::parseInteger()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, value);
    QCOMPARE(TNumberFieldTheme::parseValue<qint64>(text), value);
}

void TestNumberField::valueTypes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("formatters");
    QTest::newRow("int") << "int"
                         << "BaseValueType.integer" << 1;
    // The question mark of an optional type leaves no trace in the text, and the number of
    // formatters is that of the plain type.
    QTest::newRow("optional double") << "double?"
                                     << "BaseValueType.floating" << 1;
    QTest::newRow("num") << "num"
                         << "BaseValueType.numeric" << 1;
    QTest::newRow("list of optional text") << "List<String?>"
                                           << "List<BaseValueType.string>" << 0;
    // The mark is accepted on the element, as in the row above, but a mark behind the closing
    // bracket makes the whole name unknown.
    QTest::newRow("optional list is unknown") << "List<int>?"
                                              << "BaseValueType.unknown" << 0;
    QTest::newRow("date") << "DateTime"
                          << "BaseValueType.dateTime" << 0;
}

void TestNumberField::valueTypes()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, formatters);
    const ValueType type = ValueType::from(name);
    QCOMPARE(type.toString(), text);
    // The size is cast because QCOMPARE wants both sides to have one type and the column holds an
    // int.
    QCOMPARE(int(BaseValueTypeX::getInputFormatters(type.baseType).size()), formatters);
}

void TestNumberField::stepping()
{
    // Declared ahead of both fields, so it is destroyed after them.
    ManualScheduler clock;
    QList<std::optional<qint64>> ints;
    TNumberField<qint64>::Config ic;
    ic.onValueChanged = [&](const std::optional<qint64> &v) { ints.append(v); };
    TNumberField<qint64> integer(ic);
    // The config sets no value, so the step starts from absent, which counts as zero: 0 + 1 = 1.
    integer.changeValueBy(1);
    QCOMPARE(integer.value(), std::optional<qint64>(1));
    QCOMPARE(integer.editor()->text(), QStringLiteral("1"));
    integer.changeValueBy(-1); // landing on zero empties the text
    QCOMPARE(integer.value(), std::optional<qint64>(0));
    QCOMPARE(integer.editor()->text(), QString());
    // Each step is reported once, the one that lands on zero included.
    QCOMPARE(ints.size(), 2);

    TNumberField<double> decimal;
    decimal.changeValueBy(-1);
    QCOMPARE(decimal.value(), std::optional<double>(-1.0));
    QCOMPARE(decimal.editor()->text(), QStringLiteral("-1.00"));
}

void TestNumberField::zeroShowsEmptyAndPassesRequired()
{
    TNumberField<double>::Config c;
    c.value = 0.0;
    c.isRequired = true;
    c.label = QStringLiteral("Hours");
    TNumberField<double> field(c);
    QCOMPARE(field.editor()->text(), QString());
    QCOMPARE(field.value(), std::optional<double>(0.0));
    // An empty message means that the value passed. The check looks at the value 0.0, which is
    // present, and not at the empty text in the editor.
    QVERIFY(field.config().validateValue(field.value()).isEmpty());
}

void TestNumberField::loneMinusInAStrictInteger()
{
    TNumberField<qint64>::Config strict;
    strict.nullable = false;
    TNumberField<qint64> field(strict);
    // The keys go to the editor one at a time, so its input rules see each character as they would
    // with a user typing.
    QTest::keyClicks(field.editor(), QStringLiteral("-"));
    QCOMPARE(field.editor()->text(), QStringLiteral("-"));
    // The minus stays in the text but parses to nothing. A field that is not nullable cannot hold
    // an absent value, so it reports 0.
    QCOMPARE(field.value(), std::optional<qint64>(0));
    QTest::keyClicks(field.editor(), QStringLiteral("a")); // refused
    QCOMPARE(field.editor()->text(), QStringLiteral("-"));

    TNumberField<qint64> optional;
    // A minus is refused after a digit, which leaves "5" in the editor.
    QTest::keyClicks(optional.editor(), QStringLiteral("5-"));
    QCOMPARE(optional.editor()->text(), QStringLiteral("5"));
    QTest::keyClick(optional.editor(), Qt::Key_Backspace);
    QTest::keyClicks(optional.editor(), QStringLiteral("-"));
    // Here the field is nullable by default, so the same lone minus gives an absent value where
    // the strict field gave 0.
    QCOMPARE(optional.value(), std::optional<qint64>());
}

void TestNumberField::floatingReformatsOnFocus()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    TNumberField<double>::Config c;
    c.value = 3.0;
    // The window owns both editors and frees them, so nothing is deleted by hand. They share one
    // window so that focus can move from one to the other.
    auto *field = new TNumberField<double>(c, &window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(field->editor()->text(), QStringLiteral("3.00"));
    field->editor()->setFocus();
    // Focus changes may arrive through the event loop, so the text is polled. With focus the
    // padding shrinks from "3.00" to "3.0".
    QTRY_COMPARE(field->editor()->text(), QStringLiteral("3.0"));
    // With everything selected the first key replaces the old text; otherwise "2.5" would be typed
    // into "3.0".
    field->editor()->selectAll();
    QTest::keyClicks(field->editor(), QStringLiteral("2.5"));
    other->setFocus();
    QTRY_COMPARE(field->editor()->text(), QStringLiteral("2.50"));
    field->editor()->setFocus();
    QTRY_COMPARE(field->editor()->text(), QStringLiteral("2.5"));
}

// A form's values may go before the dialog's fields are freed (a form kept on a
// coroutine's frame): the field must then leave the freed value alone.
void TestNumberField::outlivesTheValueItShows()
{
    auto value = std::make_unique<TValueNotifier<std::optional<double>>>(2.5);
    TNumberField<double>::Config c;
    // The config takes a raw pointer, and ownership stays with the unique_ptr above.
    c.notifier = value.get();
    auto field = std::make_unique<TNumberField<double>>(c);
    QCOMPARE(field->value(), std::optional<double>(2.5));
    // The order is the test: the notifier goes first, then the field. No check follows, so passing
    // means that the field's destructor ran through without touching the freed notifier.
    value.reset();
    field.reset();
}

QTEST_MAIN(TestNumberField)
#include "tst_number_field.moc"
