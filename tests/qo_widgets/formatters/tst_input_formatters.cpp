/*
 * Checks the formatters that judge or rewrite each edit of a text field. A formatter receives the
 * old value and the proposed one and returns the value to keep. The integer and decimal formatters
 * either accept the proposal or give the old value back, while the date and time formatter
 * rebuilds a DD/MM/YYYY HH:MM mask from the digits it finds and moves the caret. Two helpers
 * imitate a user by feeding each result into the next edit, so text and caret have to be right
 * together.
 */
#include "qo_widgets/formatters/decimal_input_formatter.h"
#include "qo_widgets/formatters/integer_input_formatter.h"
#include "qo_widgets/formatters/t_date_time_input_formatter.h"

#include <QtTest>

namespace {
// Types the characters one by one at the caret, as a user would.
TTextEditingValue typeInto(const TTextInputFormatter &f, TTextEditingValue value, const QString &keys)
{
    // The formatter's answer replaces value before the next key, so a caret that jumped over a
    // separator decides where that key lands. After "25" the caret is 3, and the next digit goes
    // in behind the slash.
    for (const QChar key : keys) {
        QString text = value.text;
        text.insert(value.selectionBase, key);
        value = f.formatEditUpdate(value, TTextEditingValue::collapsed(text, value.selectionBase + 1));
    }
    return value;
}

// Proposes the text without the character before the caret, as a text field would, and lets the
// formatter decide. The caret must be at least 1, since the removal starts one place before it.
TTextEditingValue backspace(const TTextInputFormatter &f, const TTextEditingValue &value)
{
    QString text = value.text;
    text.remove(value.selectionBase - 1, 1);
    return f.formatEditUpdate(value, TTextEditingValue::collapsed(text, value.selectionBase - 1));
}
} // namespace

class TestInputFormatters : public QObject
{
    Q_OBJECT
private slots:
    void integerFormatter_data();
    void integerFormatter();
    void decimalFormatter_data();
    void decimalFormatter();
    void dateTimeTyping_data();
    void dateTimeTyping();
    void dateTimeSegments_data();
    void dateTimeSegments();
    void dateTimePasteAndOverflow();
    void dateTimeBackspaceOverSeparator();
    void dateTimeDeletingEverythingLeavesThePlaceholder();
};

void TestInputFormatters::integerFormatter_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("digits") << "123" << true;
    // Not yet a number, but it has to pass or a negative number could not be typed from its first
    // key.
    QTest::newRow("lone minus") << "-" << true;
    QTest::newRow("negative") << "-42" << true;
    QTest::newRow("letter") << "12a" << false;
    QTest::newRow("point") << "1.5" << false;
    QTest::newRow("minus inside") << "1-2" << false;
    // The next four rows sit on both sides of the signed 64-bit limits. The negative side reaches
    // one further, so 9223372036854775808 is accepted only with a minus.
    QTest::newRow("largest 64-bit") << "9223372036854775807" << true;
    QTest::newRow("beyond 64-bit") << "9223372036854775808" << false;
    QTest::newRow("smallest 64-bit") << "-9223372036854775808" << true;
    QTest::newRow("beyond negative") << "-9223372036854775809" << false;
}

void TestInputFormatters::integerFormatter()
{
    QFETCH(QString, proposed);
    QFETCH(bool, accepted);
    const TTextEditingValue old = TTextEditingValue::atEnd(QStringLiteral("7"));
    const TTextEditingValue next = TTextEditingValue::atEnd(proposed);
    // No row proposes "7", so getting the old value back cannot be mistaken for an accepted
    // proposal.
    QCOMPARE(IntegerInputFormatter().formatEditUpdate(old, next), accepted ? next : old);
}

void TestInputFormatters::decimalFormatter_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("two places") << "1.23" << true;
    QTest::newRow("three places") << "1.234" << false;
    QTest::newRow("minus point five") << "-.5" << true;
    // This row and the next three are unfinished numbers that occur while typing, for example "-",
    // "-." and then "-.5", so they must not be refused.
    QTest::newRow("lone point") << "." << true;
    QTest::newRow("lone minus") << "-" << true;
    QTest::newRow("minus point") << "-." << true;
    QTest::newRow("trailing point") << "1." << true;
    QTest::newRow("point first, two places") << ".12" << true;
    QTest::newRow("point first, three places") << ".123" << false;
    QTest::newRow("minus point, three places") << "-.123" << false;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("letter") << "1a" << false;
    QTest::newRow("exponent") << "1e5" << false;
    // 400 nines are far beyond the largest double, about 1.8e308. The text has digits only and no
    // decimals, so neither the character rule nor the limit on places would refuse it.
    QTest::newRow("not finite") << QString(400, QLatin1Char('9')) << false;
}

void TestInputFormatters::decimalFormatter()
{
    QFETCH(QString, proposed);
    QFETCH(bool, accepted);
    const TTextEditingValue old = TTextEditingValue::atEnd(QStringLiteral("1"));
    const TTextEditingValue next = TTextEditingValue::atEnd(proposed);
    // The 2 is the number of decimals allowed: "1.23" passes and "1.234" does not.
    QCOMPARE(DecimalInputFormatter(2).formatEditUpdate(old, next), accepted ? next : old);
}

// Each row gives the keys, the resulting mask and the caret. In the mask the day starts at 0, the
// month at 3, the year at 6, the hour at 11 and the minute at 14. A completed segment sends the
// caret past the separator to the start of the next one, and a full mask leaves it at 16.
void TestInputFormatters::dateTimeTyping_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::newRow("2") << "2"
                       << "2D/MM/YYYY HH:MM" << 1;
    QTest::newRow("25: caret after the slash") << "25"
                                               << "25/MM/YYYY HH:MM" << 3;
    QTest::newRow("251") << "251"
                         << "25/1M/YYYY HH:MM" << 4;
    QTest::newRow("2512") << "2512"
                          << "25/12/YYYY HH:MM" << 6;
    // No day starts with 4, so the digit is taken as the whole day and gets a leading zero. A
    // first digit of 2 has to wait, because 20 to 29 are still possible.
    QTest::newRow("4 first gives 04") << "4"
                                      << "04/MM/YYYY HH:MM" << 3;
    // The keys are read as day 01 and then month 2, which can only be February because months end
    // at 12.
    QTest::newRow("month 2 gives 02") << "012"
                                      << "01/02/YYYY HH:MM" << 6;
    QTest::newRow("hour 9 gives 09") << "010120249"
                                     << "01/01/2024 09:MM" << 14;
    QTest::newRow("hour 2 waits for its second digit") << "010120242"
                                                       << "01/01/2024 2H:MM" << 12;
    QTest::newRow("hour 20") << "0101202420"
                             << "01/01/2024 20:MM" << 14;
    QTest::newRow("hour 23") << "0101202423"
                             << "01/01/2024 23:MM" << 14;
    QTest::newRow("hour 1 waits for its second digit") << "010120241"
                                                       << "01/01/2024 1H:MM" << 12;
    QTest::newRow("hour 3 gives 03") << "010120243"
                                     << "01/01/2024 03:MM" << 14;
    QTest::newRow("minute 7 gives 07") << "01012024107"
                                       << "01/01/2024 10:07" << 16;
    QTest::newRow("full") << "251220241030"
                          << "25/12/2024 10:30" << 16;
    // The mask has room for twelve digits, so the 5 typed at the end changes neither text nor
    // caret.
    QTest::newRow("thirteenth digit dropped") << "2512202410305"
                                              << "25/12/2024 10:30" << 16;
}

void TestInputFormatters::dateTimeTyping()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, caret);
    // Typing starts from a default value and not from a mask, so the first key also has to bring
    // in the placeholder letters.
    const TTextEditingValue value = typeInto(TDateTimeInputFormatter(), TTextEditingValue(), keys);
    QCOMPARE(value.text, text);
    QCOMPARE(value.selectionBase, caret);
    QCOMPARE(value.selectionExtent, caret);
}

// These rows pass bare digits without separators. They are cut into day, month, year, hour and
// minute from the left, and a complete segment outside its range moves to the nearest limit, so 00
// becomes day 01 and 60 becomes minute 59.
void TestInputFormatters::dateTimeSegments_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("checked");
    QTest::newRow("day 00") << "00"
                            << "01";
    QTest::newRow("day 32") << "32"
                            << "31";
    QTest::newRow("month 00") << "0100"
                              << "0101";
    QTest::newRow("month 13") << "0113"
                              << "0112";
    // The year has no lower limit here, unlike day and month, where 00 is raised to 01.
    QTest::newRow("year 0000 stays") << "01010000"
                                     << "01010000";
    QTest::newRow("hour 24") << "0101202424"
                             << "0101202423";
    QTest::newRow("hour 00 stays") << "0101202400"
                                   << "0101202400";
    QTest::newRow("minute 60") << "010120241060"
                               << "010120241059";
    // The day is checked against 31 alone and not against the month, so the result need not be a
    // real date.
    QTest::newRow("day 31 in February stays") << "3102"
                                              << "3102";
    // Day 12 is complete and the single 5 left over becomes month 05. The padding is for a lone
    // last digit: a pair such as 51 is limited to 12 instead.
    QTest::newRow("125 gives 1205") << "125"
                                    << "1205";
}

void TestInputFormatters::dateTimeSegments()
{
    QFETCH(QString, digits);
    QFETCH(QString, checked);
    QCOMPARE(TDateTimeInputFormatter::validateSegments(digits), checked);
}

void TestInputFormatters::dateTimePasteAndOverflow()
{
    const TDateTimeInputFormatter f;
    // Only the digits of the pasted text count, not its year-first order. 202412251030 is cut into
    // 20, 24, 1225, 10 and 30, and month 24 is lowered to 12.
    const TTextEditingValue pasted = f.formatEditUpdate(
        TTextEditingValue(), TTextEditingValue::atEnd(QStringLiteral("2024-12-25 10:30")));
    QCOMPARE(pasted.text, QStringLiteral("20/12/1225 10:30"));
    QCOMPARE(pasted.selectionBase, 16);

    // A digit typed in the middle of a full mask pushes the last one out.
    TTextEditingValue full = TTextEditingValue::collapsed(QStringLiteral("25/12/2024 10:30"), 0);
    // With the caret at 0 the digits shift by one and regroup as 12, 51, 2202, 41 and 03. The
    // caret stays right after the typed digit and does not run to the end of the mask.
    const TTextEditingValue pushed = typeInto(f, full, QStringLiteral("1"));
    // 1 25 12 2024 10 3(0): month 51 and hour 41 corrected, the last 0 gone.
    QCOMPARE(pushed.text, QStringLiteral("12/12/2202 23:03"));
    QCOMPARE(pushed.selectionBase, 1);
}

void TestInputFormatters::dateTimeBackspaceOverSeparator()
{
    const TDateTimeInputFormatter f;
    // Caret 6 is just behind the second slash. Removing that slash leaves the digits 2512, so the
    // mask comes back unchanged and only the caret moves to 5. If it were sent forward over the
    // slash again, backspace would never reach a digit. The second press removes the 2 at index 4.
    const TTextEditingValue afterSlash = TTextEditingValue::collapsed(QStringLiteral("25/12/YYYY HH:MM"), 6);
    const TTextEditingValue first = backspace(f, afterSlash);
    QCOMPARE(first.text, QStringLiteral("25/12/YYYY HH:MM"));
    QCOMPARE(first.selectionBase, 5);
    const TTextEditingValue second = backspace(f, first);
    QCOMPARE(second.text, QStringLiteral("25/1M/YYYY HH:MM"));
    QCOMPARE(second.selectionBase, 4);
}

void TestInputFormatters::dateTimeDeletingEverythingLeavesThePlaceholder()
{
    const TDateTimeInputFormatter f;
    TTextEditingValue value = TTextEditingValue::collapsed(QStringLiteral("2D/MM/YYYY HH:MM"), 1);
    // The proposal is "D/MM/YYYY HH:MM" with no digits left. The whole placeholder has to return,
    // not an empty text or a mask short of one letter.
    value = backspace(f, value);
    QCOMPARE(value.text, QStringLiteral("DD/MM/YYYY HH:MM"));
    QCOMPARE(value.selectionBase, 0);
}

// The formatters work on plain values, so a core application without a window system is enough.
QTEST_GUILESS_MAIN(TestInputFormatters)
#include "tst_input_formatters.moc"
