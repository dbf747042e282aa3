/*
 * Parses each text with JsonX::parse and with the Json library's own parser and requires the same
 * outcome: either both discard it, or both give equal trees with the same value types, member
 * order and dump. No expected tree is written down, because the library's result is the reference.
 */
#include "core/utils/json.h"

#include <QtTest>

namespace {
// Whether the trees hold the same kinds of value everywhere (an unsigned number stays
// unsigned, a real stays real), which their comparison and their text leave open.
bool sameTypes(const Json &a, const Json &b)
{
    // Once the sizes match, the loops below can walk both trees and test only a's end.
    if (a.type() != b.type() || a.size() != b.size())
        return false;
    if (a.is_object()) {
        // Members are paired by position, so the same keys in another order count as a difference.
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (x.key() != y.key() || !sameTypes(*x, *y))
                return false;
    } else if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameTypes(a[i], b[i]))
                return false;
    }
    return true;
}
} // namespace

class TestJsonParse : public QObject
{
    Q_OBJECT
private slots:
    void sameTreeAsTheLibrarysParser_data();
    void sameTreeAsTheLibrarysParser();
};

void TestJsonParse::sameTreeAsTheLibrarysParser_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("a page of records") << QByteArray(
        R"({"items":[{"id":"a","hours":8.5,"person":{"name":"Ruby","no":7},"tags":["x","y"]},)"
        R"({"id":"b","hours":0,"person":null,"tags":[]}],"pageNumber":1,"totalCount":2,)"
        R"("hasNextPage":false})");
    QTest::newRow("keys kept in the order received")
        << QByteArray(R"({"z":1,"a":{"y":2,"b":3},"m":[{"k":1,"c":2}]})");
    QTest::newRow("a repeated key: first place, last value") << QByteArray(R"({"a":1,"b":2,"a":{"c":3}})");
    // The large values sit at the limits of the signed and unsigned 64-bit ranges. 5.0 must stay a
    // real, although it compares equal to an integer 5.
    QTest::newRow("numbers of every kind")
        << QByteArray(R"([0,-1,9223372036854775807,18446744073709551615,-9223372036854775808,5.0,1e3,-2.5E-3])");
    QTest::newRow("escapes and other scripts")
        << QByteArray(R"({"t":"a\"b\\c\n\u00e9\ud83d\ude00","k\u00e9y":"Müller"})");
    QTest::newRow("empty containers") << QByteArray(R"({"o":{},"a":[],"n":[[],[{}]]})");
    QTest::newRow("blanks around") << QByteArray(" \n\t{ \"a\" : [ 1 , 2 ] } \r\n");
    QTest::newRow("a top-level string") << QByteArray(R"("saved")");
    QTest::newRow("a top-level number") << QByteArray("42");
    QTest::newRow("a top-level null") << QByteArray("null");
    // From here down the texts are malformed, and agreeing means that both parsers discard them.
    QTest::newRow("a trailing comma") << QByteArray(R"({"a":1,})");
    QTest::newRow("cut short") << QByteArray(R"({"items":[{"id":"a")");
    QTest::newRow("more after the value") << QByteArray(R"({"a":1} {"b":2})");
    QTest::newRow("not JSON") << QByteArray("<html>Bad gateway</html>");
    QTest::newRow("a bare word") << QByteArray("saved");
}

void TestJsonParse::sameTreeAsTheLibrarysParser()
{
    QFETCH(QByteArray, text);
    // nullptr means no callback, and false turns exceptions off, so bad text comes back as a
    // discarded value instead of a throw.
    const Json expected = Json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    const Json parsed = JsonX::parse(text.constBegin(), text.constEnd());
    QCOMPARE(parsed.is_discarded(), expected.is_discarded());
    // A discarded result holds no tree to compare, and the check above has already matched the
    // verdicts.
    if (expected.is_discarded())
        return;
    QVERIFY(parsed == expected);
    QVERIFY(sameTypes(parsed, expected));
    QCOMPARE(QByteArray::fromStdString(parsed.dump()), QByteArray::fromStdString(expected.dump()));
}

QTEST_MAIN(TestJsonParse)
#include "tst_json_parse.moc"
