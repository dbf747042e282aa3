/*
 * Exercises the trades-person form and the reset-password form through their fields alone, with no
 * dialog on screen. A user's input is imitated with setUserValue(), and the outcome is read back
 * from the fields, from values() and from validationErrors(). The service locator is filled once
 * for the whole class, while each test function builds its own form and disposes it before
 * returning.
 */
#include "core/utils/service_locator.h"
#include "features/route/record_lookups.h"
#include "features/trades_person/presentation/forms/trades_person_form.h"
#include "features/users/presentation/forms/reset_password_form.h"
#include "injection_container.h"
#include "support/backend_fixture.h"
#include "tallyvane_app/core/records/record_feature_probe.h"

#include <QtTest>

namespace {
// Sets only the id and the two names; the remaining fields keep the defaults of UsersViewModel.
UsersViewModel user(const char *id, const char *first, const char *last)
{
    UsersViewModel u;
    u.id = QString::fromLatin1(id);
    u.firstName = QString::fromLatin1(first);
    u.lastName = QString::fromLatin1(last);
    return u;
}
} // namespace

// The trades-person form's names follow the chosen user; the reset form's checks.
class TestTradesPersonForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void namesFollowTheChosenUser();
    void editStartsFromTheRowsUser();
    void resetFormChecksThePassword_data();
    void resetFormChecksThePassword();

private:
    std::unique_ptr<BackendFixture> m_env;
};

void TestTradesPersonForm::initTestCase()
{
    // The fixture comes first because the record modules are registered with the store it holds.
    m_env = std::make_unique<BackendFixture>(sl());
    registerRecordModules(sl(), m_env->store());
    bindRecordLookups(sl());
}

void TestTradesPersonForm::cleanupTestCase()
{
    m_env.reset();
}

void TestTradesPersonForm::namesFollowTheChosenUser()
{
    TradesPersonForm form{ViewContext()};
    QCOMPARE(form.formTitle(), QStringLiteral("Add New TradesPerson"));
    form.user.setUserValue(user("u-1", "Ann", "Lee"));
    QCOMPARE(form.firstName.value(), std::optional<QString>("Ann"));
    QCOMPARE(form.lastName.value(), std::optional<QString>("Lee"));

    // Once typed into, a name no longer follows; the other one still does.
    form.firstName.setUserValue(QStringLiteral("Annie"));
    // The change of user reaches the two names separately: the last name goes from Lee to Kay,
    // while the typed Annie stays.
    form.user.setUserValue(user("u-2", "Bo", "Kay"));
    QCOMPARE(form.firstName.value(), std::optional<QString>("Annie"));
    QCOMPARE(form.lastName.value(), std::optional<QString>("Kay"));
    QCOMPARE(form.values().user->id, std::optional<QString>("u-2"));
    form.dispose();
}

void TestTradesPersonForm::editStartsFromTheRowsUser()
{
    // The values are positional: id, first name, last name, number, user id, then classification
    // c-1 before work centre w-1.
    const TradesPersonViewModel row{"t-1", "Ann", "Lee", "7", "u-1", "c-1", "w-1", std::nullopt, std::nullopt};
    TradesPersonForm form{ViewContext(), true, row};
    QCOMPARE(form.formTitle(), QStringLiteral("Edit TradesPerson"));
    // The row holds only a user id, and the form turns it into a selected user before anything is
    // chosen.
    QCOMPARE(form.user.value()->id, std::optional<QString>("u-1"));
    form.user.setUserValue(user("u-2", "Bo", "Kay"));
    // Neither name was typed into, so both come from u-2, while the number 7 and work centre w-1
    // still come from the row.
    const TradesPersonFormValues values = form.values();
    QCOMPARE(values.firstName + ' ' + values.lastName + ' ' + values.number + ' ' + values.workCentreId,
             QStringLiteral("Bo Kay 7 w-1"));
    form.dispose();
}

void TestTradesPersonForm::resetFormChecksThePassword_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("good and matching") << "New#Pass1"
                                       << "New#Pass1" << QStringList{};
    QTest::newRow("not matching") << "New#Pass1"
                                  << "New#Pass2" << QStringList{"Passwords do not match"};
    // The two entries match and hold capitals, small letters and a digit, so the missing special
    // character is the only complaint expected.
    QTest::newRow("too weak") << "Abcdefgh1"
                              << "Abcdefgh1" << QStringList{"Password must contain at least 1 special character"};
}

void TestTradesPersonForm::resetFormChecksThePassword()
{
    QFETCH(QString, password);
    QFETCH(QString, confirmation);
    QFETCH(QStringList, errors);

    ResetPasswordForm form(QStringLiteral("tok"), QStringLiteral("ann"));
    QCOMPARE(form.formTitle(), QStringLiteral("Reset Password for ann"));
    form.newPassword.setUserValue(password);
    form.confirmPassword.setUserValue(confirmation);
    // The whole list is compared, so an extra message fails the row just as a missing one does.
    QCOMPARE(form.validationErrors(), errors);
    const ResetPasswordFormValues values = form.values();
    QCOMPARE(values.token + ' ' + values.userName, QStringLiteral("tok ann"));
    form.dispose();
}

QTEST_MAIN(TestTradesPersonForm)
#include "tst_trades_person_form.moc"
