// The field reader that resumes its search where the last one ended must answer
// exactly as a plain lookup, whatever order the fields are read in.
#include "core/utils/json.h"

#include <QTest>

class TestJsonObjectReader : public QObject
{
    Q_OBJECT
private slots:
    void answersAsPlainLookup_data();
    void answersAsPlainLookup();
    void wrongTypesThrow();
};

namespace {
QString shown(const std::optional<QString> &value)
{
    return value ? *value : QStringLiteral("<none>");
}
} // namespace

void TestJsonObjectReader::answersAsPlainLookup_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QStringList>("reads");
    const QString object = R"({"a":"1","b":null,"c":"3","d":"4","e":"5"})";
    QTest::newRow("in order") << object << QStringList{"a", "b", "c", "d", "e"};
    QTest::newRow("backwards") << object << QStringList{"e", "d", "c", "b", "a"};
    // After d the search has to wrap round to find a, and again to find c after e.
    QTest::newRow("skipping and wrapping") << object << QStringList{"d", "a", "e", "c"};
    QTest::newRow("absent keys between") << object << QStringList{"a", "x", "c", "y", "a", "e"};
    QTest::newRow("same key twice") << object << QStringList{"c", "c", "e", "e"};
    QTest::newRow("null value") << object << QStringList{"b", "a", "b"};
    // Key ab stands before a and shares its first letter, so matching by prefix would give 1 for a
    // instead of 2.
    QTest::newRow("prefix of a key") << R"({"ab":"1","a":"2"})" << QStringList{"a", "ab", "a"};
    // The comparison proves agreement with the plain lookup; the value 2 itself is not asserted.
    QTest::newRow("repeated key, last wins") << R"({"a":"1","a":"2","b":"3"})" << QStringList{"b", "a"};
    QTest::newRow("empty object") << "{}" << QStringList{"a", "b"};
}

void TestJsonObjectReader::answersAsPlainLookup()
{
    QFETCH(QString, object);
    QFETCH(QStringList, reads);
    const Json json = Json::parse(object.toStdString());
    // One reader serves all reads of a row. A new one per key would start afresh and leave the
    // resumed search untested.
    JsonX::ObjectReader reader(json);
    for (const QString &key : reads) {
        const std::string name = key.toStdString();
        QCOMPARE(shown(reader.optString(name.c_str())), shown(JsonX::optString(json, name.c_str())));
    }
}

void TestJsonObjectReader::wrongTypesThrow()
{
    const Json json = Json::parse(R"({"text":"x","number":1.5,"flag":true})");
    JsonX::ObjectReader reader(json);
    QVERIFY_THROWS_EXCEPTION(JsonError, reader.optInt("text"));
    QVERIFY_THROWS_EXCEPTION(JsonError, reader.optString("number"));
    QVERIFY_THROWS_EXCEPTION(JsonError, reader.optBool("number"));
    QVERIFY_THROWS_EXCEPTION(JsonError, reader.optNumber("flag"));
    // The same reader has thrown four times by now, so a failed read must not spoil the ones after
    // it.
    QCOMPARE(reader.optNumber("number").value_or(0), 1.5);
    QCOMPARE(reader.optBool("flag").value_or(false), true);
    QVERIFY_THROWS_EXCEPTION(JsonError, JsonX::ObjectReader(Json::array()));
}

QTEST_GUILESS_MAIN(TestJsonObjectReader)
#include "tst_json_object_reader.moc"
