/*
 * Checks a scan that tells whether JSON text nests deeper than a limit, here 3, without requiring
 * the text to be valid. Each row gives raw bytes and the expected answer.
 */
#include "core/json_nesting.h"

#include <QtTest>

// The depth of a body judged from its bytes: brackets inside strings, escaped quotes and
// siblings do not add to it.
class TstJsonNesting : public QObject
{
    Q_OBJECT

private slots:
    void depth_data();
    void depth();
};

void TstJsonNesting::depth_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("deeper"); // than 3

    QTest::newRow("flat object") << QByteArray(R"({"a":1,"b":"x"})") << false;
    QTest::newRow("three levels") << QByteArray(R"({"roleClaims":[{"value":"x"}]})") << false;
    QTest::newRow("four levels") << QByteArray(R"({"a":[{"b":[]}]})") << true;
    QTest::newRow("siblings at three levels")
        << QByteArray(R"({"a":[{"b":1},{"c":2}],"d":[{"e":3}],"f":{"g":[]}})") << false;
    QTest::newRow("brackets inside a string") << QByteArray(R"({"a":"[[[[{{{{"})") << false;
    QTest::newRow("escaped quote inside a string") << QByteArray(R"({"a":"\"[[[[","b":1})") << false;
    // The two backslashes are one escaped backslash, so the next quote closes the string and the
    // brackets after it count: one brace and three brackets make 4.
    QTest::newRow("escaped backslash ends the string") << QByteArray(R"({"a":"\\","b":[[[]]]})") << true;
    // The fourth bracket already settles the answer, although the text never closes.
    QTest::newRow("unclosed, past the limit") << QByteArray("[[[[") + QByteArray(1024 * 1024, '[') << true;
    QTest::newRow("stray closing brackets") << QByteArray("]]]]{[[]]}") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TstJsonNesting::depth()
{
    QFETCH(QByteArray, text);
    QTEST(JsonNesting::deeperThan(text, 3), "deeper");
}

QTEST_MAIN(TstJsonNesting)
#include "tst_json_nesting.moc"
