/*
 * Checks how text from the back end becomes authentication models, and what is refused, without a
 * server or window. Most cases are table rows holding an input and the expected result as text,
 * where the word "fails" stands for a thrown exception. A parsed token payload or sign-in reply is
 * written back to JSON and compared as a string, so key order and nulls count as well as values.
 * Role and claim models are joined into one line with bars instead, and the permission request is
 * checked by a round trip.
 */
#include "auth_test_kit.h"

#include "core/enums/user_role.h"
#include "features/authentication/data/data_sources/jwt_decoder.h"
#include "features/authentication/data/models/auth_model.h"
#include "features/authentication/data/models/role_claim_model.h"
#include "features/authentication/data/models/role_claim_request_model.h"
#include "features/authentication/data/models/role_model.h"
#include "features/authentication/data/models/role_permission_request_model.h"

#include <QtTest>

using namespace AuthTestKit;

namespace {
// Puts an already encoded payload between a fixed header and a dummy signature, so a row can
// control the exact payload characters, padding included.
QString token(const QByteArray &payloadPart)
{
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") + QString::fromLatin1(payloadPart) + QStringLiteral(".sig");
}

// "ok" when parse succeeds, with the dump of what it gave; "fails" otherwise.
template<class F>
QString outcome(F parse)
{
    // A std::exception from either parsing or dumping counts as a failure, so a row cannot tell
    // which kind was thrown. Other exception types would pass through.
    try {
        return QString::fromStdString(parse().dump());
    } catch (const std::exception &) {
        return QStringLiteral("fails");
    }
}
} // namespace

class TestAuthModels : public QObject
{
    Q_OBJECT
private slots:
    void jwtPayload_data();
    void jwtPayload();
    void userRoleFromString_data();
    void userRoleFromString();
    void authModel_data();
    void authModel();
    void roleModels_data();
    void roleModels();
    void rolePermissionRoundTrip();
};

void TestAuthModels::jwtPayload_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("payload"); // compact JSON, or "fails"

    // {"a":"~~~?"} encodes with '-' and '_' in base64url and '+' and '/' in plain base64.
    const QByteArray tricky = R"({"a":"~~~?"})";
    const QByteArray url = tricky.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QByteArray plain = tricky.toBase64();
    // Guards the sample itself: "~~~" becomes "fn5-" in base64url and "fn5+" in plain base64.
    // Without such a character both encodings would give the same text, and the rows below would
    // expect it both to parse and to fail.
    QVERIFY(url.contains('-') || url.contains('_'));
    QVERIFY(plain.contains('+') || plain.contains('/'));

    // Seven bytes leave one over after two groups of three, so the padded form ends in "==" and
    // the two padding rows really differ. The 12 bytes of the other sample fill their groups
    // exactly and never need padding.
    const QByteArray one = R"({"b":1})";
    QTest::newRow("base64url without padding") << token(url) << R"({"a":"~~~?"})";
    QTest::newRow("with padding") << token(one.toBase64(QByteArray::Base64UrlEncoding)) << R"({"b":1})";
    QTest::newRow("without padding") << token(
        one.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
                                     << R"({"b":1})";
    // The letter must come back as itself and not as an escape sequence, since the dumped text is
    // compared character by character.
    QTest::newRow("UTF-8 text") << jwt(Json{{"n", "Zoë"}}) << QString::fromUtf8(R"({"n":"Zoë"})");
    QTest::newRow("plain base64 alphabet") << token(plain) << "fails";
    // The second part is a payload that parses in the first row, so only the number of parts can
    // make this one fail. The four-part row works the same way.
    QTest::newRow("two parts") << QStringLiteral("a.") + QString::fromLatin1(url) << "fails";
    QTest::newRow("four parts") << token(url) + QStringLiteral(".d") << "fails";
    QTest::newRow("empty payload") << QStringLiteral("a..c") << "fails";
    QTest::newRow("not JSON") << token(QByteArray("hello").toBase64(QByteArray::Base64UrlEncoding)) << "fails";
    // Valid JSON is not enough: the payload has to be an object, so an array and a bare text are
    // both refused.
    QTest::newRow("JSON array") << jwt(Json::array({1, 2})) << "fails";
    QTest::newRow("JSON text") << jwt(Json("x")) << "fails";
    // The byte 0xff never occurs in valid UTF-8, so the base64 decodes but the JSON text inside it
    // must be refused.
    QTest::newRow("malformed UTF-8") << token(
        QByteArray("{\"n\":\"\xff\"}").toBase64(QByteArray::Base64UrlEncoding))
                                     << "fails";
    QTest::newRow("non-ASCII in the token") << QString::fromUtf8("a.é.c") << "fails";
    QTest::newRow("empty token") << QString() << "fails";
}

void TestAuthModels::jwtPayload()
{
    QFETCH(QString, token);
    QFETCH(QString, payload);
    QCOMPARE(outcome([&] { return JwtDecoder::payload(token); }), payload);
}

void TestAuthModels::userRoleFromString_data()
{
    QTest::addColumn<QString>("text"); // "<none>" for no text
    QTest::addColumn<int>("role");
    QTest::newRow("Admin") << "Admin" << int(UserRole::admin);
    QTest::newRow("SuperUser") << "SuperUser" << int(UserRole::superUser);
    QTest::newRow("TimeAdmin") << "TimeAdmin" << int(UserRole::timeAdmin);
    QTest::newRow("InventoryAdmin") << "InventoryAdmin" << int(UserRole::inventoryAdmin);
    QTest::newRow("Guest") << "Guest" << int(UserRole::guest);
    QTest::newRow("Customer") << "Customer" << int(UserRole::customer);
    // The match is exact. Another case or a leading space gives the unknown role, with no trimming
    // or folding, and no input here makes the parse throw.
    QTest::newRow("lower case") << "admin" << int(UserRole::unknown);
    QTest::newRow("surrounding space") << " Admin" << int(UserRole::unknown);
    QTest::newRow("Unknown text") << "Unknown" << int(UserRole::unknown);
    QTest::newRow("empty") << "" << int(UserRole::unknown);
    QTest::newRow("none") << "<none>" << int(UserRole::unknown);
}

void TestAuthModels::userRoleFromString()
{
    QFETCH(QString, text);
    QFETCH(int, role);
    // The marker turns into a missing optional, which keeps "no text" apart from the empty text
    // that has its own row.
    const auto input = text == QLatin1String("<none>") ? std::nullopt : std::optional<QString>(text);
    QCOMPARE(int(UserRoleX::fromString(input)), role);
}

void TestAuthModels::authModel_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("written"); // toJson of the parse, or "fails"

    // Every key is written even when nothing was set. The rows below start from this text and
    // change one key; they copy it first because replace works in place.
    const QString allNull =
        R"({"userId":null,"firstName":null,"lastName":null,"token":null,"refreshToken":null,"refreshTokenExpiry":null,"permissions":null})";
    QTest::newRow("empty object") << "{}" << allNull;
    // The input has its keys shuffled, with permissions first, while the output must follow the
    // model's own order with userId first.
    QTest::newRow("keys in model order")
        << R"({"permissions":["p"],"token":"t","userId":"u","lastName":"L","firstName":"F","refreshTokenExpiry":"e","refreshToken":"r"})"
        << R"({"userId":"u","firstName":"F","lastName":"L","token":"t","refreshToken":"r","refreshTokenExpiry":"e","permissions":["p"]})";
    QTest::newRow("id stands in for userId")
        << R"({"id":"i-1"})" << QString(allNull).replace(R"("userId":null)", R"("userId":"i-1")");
    // A null userId counts as absent, so id is used here just as when the key is missing. When
    // both have text, userId is kept.
    QTest::newRow("null userId takes id")
        << R"({"userId":null,"id":"i-1"})" << QString(allNull).replace(R"("userId":null)", R"("userId":"i-1")");
    QTest::newRow("userId wins over id")
        << R"({"userId":"u","id":"i-1"})" << QString(allNull).replace(R"("userId":null)", R"("userId":"u")");
    // An empty list stays an empty list and is not folded into null, so "no permissions" and "not
    // told" remain different.
    QTest::newRow("empty permissions") << R"({"permissions":[]})"
                                       << QString(allNull).replace(R"("permissions":null)", R"("permissions":[])");
    // A value of the wrong type is an error and is not converted, so 5 does not become "5".
    QTest::newRow("number token") << R"({"token":5})"
                                  << "fails";
    QTest::newRow("number id") << R"({"id":5})"
                               << "fails";
    QTest::newRow("permissions a text") << R"({"permissions":"p"})"
                                        << "fails";
    // The list as a whole may be null, but its elements may not.
    QTest::newRow("permission element null") << R"({"permissions":[null]})"
                                             << "fails";
    QTest::newRow("not an object") << R"(["token"])"
                                   << "fails";
}

void TestAuthModels::authModel()
{
    QFETCH(QString, reply);
    QFETCH(QString, written);
    // Parsed outside outcome, so a typing mistake in a row's JSON breaks the test instead of
    // passing as an expected "fails".
    const Json json = Json::parse(reply.toStdString());
    QCOMPARE(outcome([&] { return AuthModel::fromJson(json).toJson(); }), written);
}

void TestAuthModels::roleModels_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("parsed"); // id|name|priority or type|value|selected, or "fails"

    QTest::newRow("role, all set") << "role"
                                   << R"({"id":"r1","name":"Admin","priority":3})"
                                   << "r1|Admin|3";
    // Missing keys and nulls give the same defaults: empty texts and priority 0, hence "||0".
    QTest::newRow("role, none set") << "role"
                                    << "{}"
                                    << "||0";
    QTest::newRow("role, nulls") << "role"
                                 << R"({"id":null,"name":null,"priority":null})"
                                 << "||0";
    QTest::newRow("role, priority as text") << "role"
                                            << R"({"priority":"3"})"
                                            << "fails";
    // A fraction is refused and not cut down to 3.
    QTest::newRow("role, priority with a fraction") << "role"
                                                    << R"({"priority":3.5})"
                                                    << "fails";
    QTest::newRow("role, numeric id") << "role"
                                      << R"({"id":1})"
                                      << "fails";
    QTest::newRow("claim, all set") << "claim"
                                    << R"({"type":"Permission","value":"Permissions.Users.View","selected":true})"
                                    << "Permission|Permissions.Users.View|true";
    // A claim read from a reply takes a null selected as false. The request claim further down is
    // strict: the same null, or a missing value, makes it fail.
    QTest::newRow("claim, selected null") << "claim"
                                          << R"({"type":"t","value":"v","selected":null})"
                                          << "t|v|false";
    QTest::newRow("claim, none set") << "claim"
                                     << "{}"
                                     << "||false";
    QTest::newRow("claim, selected as text") << "claim"
                                             << R"({"selected":"true"})"
                                             << "fails";
    QTest::newRow("request claim, all set") << "request"
                                            << R"({"type":"t","value":"v","selected":false})"
                                            << "t|v|false";
    QTest::newRow("request claim, selected null") << "request"
                                                  << R"({"type":"t","value":"v","selected":null})"
                                                  << "fails";
    QTest::newRow("request claim, value missing") << "request"
                                                  << R"({"type":"t","selected":true})"
                                                  << "fails";
}

void TestAuthModels::roleModels()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    QFETCH(QString, parsed);
    // As in authModel, the parse stays outside the try block so that only the model's own refusal
    // can yield "fails".
    const Json json = Json::parse(input.toStdString());
    QString result;
    try {
        if (kind == QLatin1String("role")) {
            const auto m = RoleModel::fromJson(json);
            result = m.id + '|' + m.name + '|' + QString::number(m.priority);
        } else if (kind == QLatin1String("claim")) {
            const auto m = RoleClaimModel::fromJson(json);
            result = m.type + '|' + m.value + '|' + (m.selected ? "true" : "false");
        } else {
            const auto m = RoleClaimRequestModel::fromJson(json);
            result = m.type + '|' + m.value + '|' + (m.selected ? "true" : "false");
        }
    } catch (const std::exception &) {
        result = QStringLiteral("fails");
    }
    QCOMPARE(result, parsed);
}

void TestAuthModels::rolePermissionRoundTrip()
{
    // With no claims the list is still written, as an empty array.
    RolePermissionRequestModel empty{QStringLiteral("r1"), {}};
    QCOMPARE(QString::fromStdString(empty.toJson().dump()), QStringLiteral(R"({"roleId":"r1","roleClaims":[]})"));

    // B stands before A so that sorting by value would show up. The final comparison with the same
    // text covers key order and the false flag too.
    const QString text =
        R"({"roleId":"r1","roleClaims":[{"type":"P","value":"B","selected":true},{"type":"P","value":"A","selected":false}]})";
    const auto model = RolePermissionRequestModel::fromJson(Json::parse(text.toStdString()));
    QCOMPARE(model.roleClaims.size(), 2);
    QCOMPARE(model.roleClaims.at(0).value, QStringLiteral("B")); // order kept
    QCOMPARE(QString::fromStdString(model.toJson().dump()), text);

    // Both keys are required, each claim must be an object, and the claims must be an array. The
    // last text holds an empty object, which has no element that could be refused, so the
    // container's own type has to be checked.
    for (const char *bad : {R"({"roleClaims":[]})", R"({"roleId":"r1"})", R"({"roleId":"r1","roleClaims":["x"]})",
                            R"({"roleId":"r1","roleClaims":{}})"}) {
        QVERIFY_THROWS_EXCEPTION(std::exception, RolePermissionRequestModel::fromJson(Json::parse(bad)));
    }
}

QTEST_MAIN(TestAuthModels)
#include "tst_auth_models.moc"
