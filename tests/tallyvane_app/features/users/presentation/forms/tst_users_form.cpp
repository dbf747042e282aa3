/*
 * Checks which fields the user form offers and which company id it yields for a role and mode, and
 * which errors the password reset form reports. Each data function fills a table that Qt Test runs
 * row by row through the test of the same name, with init and cleanup around each row. Role and
 * company reach the user form through the preference store, so a row writes them before it builds
 * the form.
 */
#include "core/utils/preference_store.h"
#include "core/utils/service_locator.h"
#include "features/authentication/data/data_sources/auth_preference_keys.h"
#include "features/company/presentation/view_models/company_view_model.h"
#include "features/route/record_lookups.h"
#include "features/users/presentation/forms/reset_password_form.h"
#include "features/users/presentation/forms/users_form.h"
#include "injection_container.h"
#include "qo_widgets/widgets/select/t_select.h"
#include "support/backend_fixture.h"
#include "tallyvane_app/core/records/record_feature_probe.h"

#include <QtTest>

// The user form: its fields by mode and signed-in role, the company it sends.
class TestUsersForm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fieldsAndCompanyByRole_data();
    void fieldsAndCompanyByRole();
    void resetPasswordChecks_data();
    void resetPasswordChecks();

private:
    std::unique_ptr<BackendFixture> m_env;
};

void TestUsersForm::init()
{
    // Comes first because the registration below takes the store from this fixture.
    m_env = std::make_unique<BackendFixture>(sl());
    registerRecordModules(sl(), m_env->store());
    bindRecordLookups(sl());
}

void TestUsersForm::cleanup()
{
    m_env.reset();
}

void TestUsersForm::fieldsAndCompanyByRole_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("fields");
    QTest::addColumn<QString>("company");

    // c-own is the stored company and c-picked the one set on the form. The super user has one
    // field more than the admin in the same mode: 9 against 8, and 5 against 4.
    QTest::newRow("admin creates: own company") << "Admin" << false << 8 << "c-own";
    QTest::newRow("super user creates: chooses") << "SuperUser" << false << 9 << "c-picked";
    QTest::newRow("guest creates: the form's own") << "Guest" << false << 8 << "c-picked";
    QTest::newRow("super user edits: the company shown, not changeable") << "SuperUser" << true << 5 << "c-picked";
    QTest::newRow("admin edits: names, e-mail and mobile") << "Admin" << true << 4 << "c-own";
}

void TestUsersForm::fieldsAndCompanyByRole()
{
    QFETCH(QString, role);
    QFETCH(bool, edit);
    QFETCH(int, fields);
    QFETCH(QString, company);

    m_env->store()->setString(AuthPreferenceKeys::userRole, role);
    m_env->store()->setString(AuthPreferenceKeys::companyId, QStringLiteral("c-own"));
    UsersForm form(ViewContext(), edit);
    QCOMPARE(form.formTitle(), edit ? QStringLiteral("Edit User") : QStringLiteral("Add New User"));
    const QList<TFormField> shown = form.fields();
    QCOMPARE(shown.size(), fields);
    if (role == QStringLiteral("SuperUser")) {
        QWidget parent;
        // The cast is unchecked, so the company select has to stay the super user's last field.
        auto *company = static_cast<TSelect<CompanyViewModel, QString, QString> *>(shown.last().build(&parent));
        QCOMPARE(company->isReadOnly(), edit);
    }
    // Set in each row, even where the company is not offered, so the result tells whether the
    // stored id or the form's wins.
    form.companyId.setUserValue(QStringLiteral("c-picked"));
    QCOMPARE(form.values().companyId, company);
    form.dispose();
}

void TestUsersForm::resetPasswordChecks_data()
{
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("both empty") << ""
                                << "" << QStringList{"New Password is required", "Confirm Password is required"};
    // Both texts are equal and in lower case, so four rules fail and no mismatch is added.
    QTest::newRow("the rules of a new account")
        << "abc"
        << "abc"
        << QStringList{
               "Password must be at least 8 characters long", "Password must contain at least 1 uppercase letter",
               "Password must contain at least 1 number", "Password must contain at least 1 special character"};
    // Each text meets the rules by itself, which leaves the mismatch as the one error.
    QTest::newRow("different texts") << "Secret#12"
                                     << "Secret#13" << QStringList{"Passwords do not match"};
    QTest::newRow("valid and equal") << "Secret#12"
                                     << "Secret#12" << QStringList{};
}

void TestUsersForm::resetPasswordChecks()
{
    QFETCH(QString, fresh);
    QFETCH(QString, again);
    QFETCH(QStringList, errors);

    ResetPasswordForm form(QStringLiteral("tok-1"), QStringLiteral("ann"));
    QCOMPARE(form.formTitle(), QStringLiteral("Reset Password for ann"));
    // An empty text in the table becomes a field without a value, not one holding an empty string.
    form.newPassword.setUserValue(fresh.isEmpty() ? std::nullopt : std::optional<QString>(fresh));
    form.confirmPassword.setUserValue(again.isEmpty() ? std::nullopt : std::optional<QString>(again));
    QCOMPARE(form.validationErrors(), errors);
    form.dispose();
}

QTEST_MAIN(TestUsersForm)
#include "tst_users_form.moc"
