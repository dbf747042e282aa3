/*
 * Builds the user form for a signed-in role and mode, then checks its title, its field count and
 * the company id its values carry. The data table feeds one run per row. Before a run, init makes
 * new preferences and a new back end and registers the modules against them; the test then stores
 * role and company before it constructs the form.
 */
#include "core/utils/preference_store.h"
#include "core/utils/service_locator.h"
#include "features/authentication/data/auth_preference_keys.h"
#include "features/users/presentation/forms/users_form.h"
#include "injection_container.h"
#include "support/test_backend.h"
#include "support/test_fixtures.h"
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

private:
    std::unique_ptr<TestPreferences> m_prefs;
    std::unique_ptr<TestBackend> m_backend;
};

void TestUsersForm::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_backend = std::make_unique<TestBackend>();
    // sl() outlives a run, so it is emptied here and in cleanup; registrations tied to the
    // previous run's store and origin would otherwise still be there.
    sl().reset();
    registerRecordModules(sl(), m_prefs->store(), m_backend->origin());
}

void TestUsersForm::cleanup()
{
    sl().reset();
}

void TestUsersForm::fieldsAndCompanyByRole_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<int>("fields");
    QTest::addColumn<QString>("company");

    QTest::newRow("admin creates: own company") << "Admin" << false << 8 << "c-own";
    QTest::newRow("super user creates: chooses") << "SuperUser" << false << 9 << "c-picked";
    QTest::newRow("guest creates: the form's own") << "Guest" << false << 8 << "c-picked";
    QTest::newRow("edit: names, e-mail and mobile") << "SuperUser" << true << 4 << "c-picked";
}

void TestUsersForm::fieldsAndCompanyByRole()
{
    QFETCH(QString, role);
    QFETCH(bool, edit);
    QFETCH(int, fields);
    QFETCH(QString, company);

    m_prefs->store()->setString(AuthPreferenceKeys::userRole, role);
    m_prefs->store()->setString(AuthPreferenceKeys::companyId, QStringLiteral("c-own"));
    UsersForm form(ViewContext(), edit);
    QCOMPARE(form.formTitle(), edit ? QStringLiteral("Edit User") : QStringLiteral("Add New User"));
    QCOMPARE(form.fields().size(), fields);
    // The pick is made for all roles, so the result shows which source wins: Admin still sends
    // c-own from the preferences, the other rows send c-picked.
    form.companyId.setUserValue(QStringLiteral("c-picked"));
    QCOMPARE(form.values().companyId, company);
    form.dispose();
}

QTEST_MAIN(TestUsersForm)
#include "tst_users_form.moc"
