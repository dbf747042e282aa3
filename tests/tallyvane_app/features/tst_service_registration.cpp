/*
 * Checks how start-up and the sign-in module fill the global service locator: what is registered,
 * what exists before the first lookup, and what a lookup constructs along with the service asked
 * for. A static table of keys turns each type into functions, and createdKeys() reduces the
 * locator's state to a list of names that can be compared. Every test function and data row starts
 * from a newly filled locator, so an earlier lookup cannot blur the result.
 */
#include "core/clients/api_client.h"
#include "core/utils/preference_store.h"
#include "features/authentication/data/data_sources/auth_remote_data_source.h"
#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/authentication/data/data_sources/user_remote_data_source.h"
#include "features/authentication/domain/repositories/authentication_repository.h"
#include "features/authentication/domain/repositories/user_repository.h"
#include "features/authentication/domain/use_cases/change_password_use_case.h"
#include "features/authentication/domain/use_cases/forgot_password_use_case.h"
#include "features/authentication/domain/use_cases/get_auth_data_use_case.h"
#include "features/authentication/domain/use_cases/get_logged_in_user_details_use_case.h"
#include "features/authentication/domain/use_cases/get_user_use_case.h"
#include "features/authentication/domain/use_cases/login_use_case.h"
#include "features/authentication/domain/use_cases/logout_use_case.h"
#include "features/authentication/domain/use_cases/re_login_use_case.h"
#include "features/authentication/domain/use_cases/reset_password_use_case.h"
#include "features/authentication/domain/use_cases/save_auth_data_use_case.h"
#include "features/authentication/domain/use_cases/update_user_use_case.h"
#include "features/authentication/presentation/controllers/user_controller.h"
#include "features/authentication/presentation/services/login_service.h"
#include "injection_container.h"
#include "support/test_fixtures.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

#include <functional>

namespace {
struct Key
{
    const char *name;
    std::function<bool()> registered;
    std::function<bool()> created;
    // Looks the service up twice and compares the results. Unlike the two questions above it
    // constructs the service and whatever that needs, so it must not run before a check of what
    // has been created.
    std::function<bool()> sameTwice;
};

template<class T>
Key key(const char *name)
{
    return Key{name, [] { return sl().isRegistered<T>(); }, [] { return sl().isCreated<T>(); },
               [] { return sl().get<T>() == sl().get<T>(); }};
}

// The registrations of start-up and of the sign-in module, in registration order.
const QList<Key> &keys()
{
    // The order matters: createdKeys() reports in it, and the expected lists below are written to
    // match. Moving an entry breaks those comparisons although the locator behaves the same.
    static const QList<Key> all{
        key<PreferenceStore>("PreferenceStore"),
        key<ApiClient>("ApiClient"),
        key<AuthRemoteDataSource>("AuthRemoteDataSource"),
        key<AuthenticationRepository>("AuthenticationRepository"),
        key<AuthenticationLocalDataSource>("AuthenticationLocalDataSource"),
        key<LoginService>("LoginService"),
        key<LoginUseCase>("LoginUseCase"),
        key<LogoutUseCase>("LogoutUseCase"),
        key<GetAuthDataUseCase>("GetAuthDataUseCase"),
        key<SaveAuthDataUseCase>("SaveAuthDataUseCase"),
        key<ReLoginUseCase>("ReLoginUseCase"),
        key<ForgotPasswordUseCase>("ForgotPasswordUseCase"),
        key<GetLoggedInUserDetailsUsecase>("GetLoggedInUserDetailsUsecase"),
        key<ResetPasswordUseCase>("ResetPasswordUseCase"),
        key<UserRemoteDataSource>("UserRemoteDataSource"),
        key<UserRepository>("UserRepository"),
        key<UpdateUserUseCase>("UpdateUserUseCase"),
        key<ChangePasswordUseCase>("ChangePasswordUseCase"),
        key<GetUserUseCase>("GetUserUseCase"),
        key<UserController>("UserController"),
    };
    return all;
}

// Gives the names in table order, not in order of construction. LoginService therefore stands
// before LoginUseCase whichever of them was finished first.
QStringList createdKeys()
{
    QStringList out;
    for (const Key &k : keys()) {
        if (k.created())
            out << QString::fromLatin1(k.name);
    }
    return out;
}
} // namespace

class TestServiceRegistration : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void registeringConstructsNothing();
    void lookupsReturnTheSameObject_data();
    void lookupsReturnTheSameObject();
    void firstLoginServiceLookup();
    void firstUserControllerLookup();
    void apiClientTakesTheTransportDefaults();
    void programmingErrors();

private:
    std::unique_ptr<TestPreferences> m_prefs;
};

void TestServiceRegistration::init()
{
    // Has to exist before the registration, which puts the store of these preferences into the
    // locator as a ready-made object.
    m_prefs = std::make_unique<TestPreferences>();
    sl().reset();
    QCoro::waitFor(initializeDependencies());
}

void TestServiceRegistration::cleanup()
{
    // The locator is emptied first because it refers to the store that belongs to the preferences.
    sl().reset();
    m_prefs.reset();
}

void TestServiceRegistration::registeringConstructsNothing()
{
    for (const Key &k : keys())
        QVERIFY2(k.registered(), k.name);
    // Only the ready-made preference store exists before the first lookup.
    QCOMPARE(createdKeys(), QStringList{"PreferenceStore"});
    // Compares pointers: the registered store is the very one the test preferences provide, not a
    // second one with equal content.
    QCOMPARE(sl().get<PreferenceStore>(), m_prefs->store());
}

void TestServiceRegistration::lookupsReturnTheSameObject_data()
{
    QTest::addColumn<int>("index");
    // One row per key, named after it. As init() runs before every row, each service is looked up
    // in a locator where only the preference store exists, so its whole chain of dependencies has
    // to resolve.
    for (int i = 0; i < keys().size(); ++i)
        QTest::newRow(keys().at(i).name) << i;
}

void TestServiceRegistration::lookupsReturnTheSameObject()
{
    QFETCH(int, index);
    QVERIFY(keys().at(index).sameTwice());
}

void TestServiceRegistration::firstLoginServiceLookup()
{
    // One lookup constructs 10 services besides the ready store. The other 9 of the 20 keys stay
    // unmade, among them the forgotten-password and reset use cases and everything around the user
    // controller.
    sl().get<LoginService>();
    QCOMPARE(createdKeys(),
             (QStringList{"PreferenceStore", "ApiClient", "AuthRemoteDataSource", "AuthenticationRepository",
                          "AuthenticationLocalDataSource", "LoginService", "LoginUseCase", "LogoutUseCase",
                          "SaveAuthDataUseCase", "ReLoginUseCase", "GetLoggedInUserDetailsUsecase"}));
    // The sign-in road shares one local data source with everything else.
    QCOMPARE(sl().get<AuthenticationLocalDataSource>(), sl().get<AuthenticationLocalDataSource>());
}

void TestServiceRegistration::firstUserControllerLookup()
{
    // The user controller brings in the authentication repository and its data sources, but
    // neither the login service nor any of the login use cases.
    sl().get<UserController>();
    QCOMPARE(createdKeys(),
             (QStringList{"PreferenceStore", "ApiClient", "AuthRemoteDataSource", "AuthenticationRepository",
                          "AuthenticationLocalDataSource", "UserRemoteDataSource", "UserRepository",
                          "UpdateUserUseCase", "ChangePasswordUseCase", "GetUserUseCase", "UserController"}));
}

void TestServiceRegistration::apiClientTakesTheTransportDefaults()
{
    // The reference points into the client that the locator keeps, so it is valid until cleanup()
    // resets the locator. The limits are 50 seconds for connecting and 30 seconds for receiving.
    const ApiClientOptions &options = sl().get<ApiClient>()->options();
    QCOMPARE(options.connectTimeout, std::chrono::milliseconds(50'000));
    QCOMPARE(options.receiveTimeout, std::chrono::milliseconds(30'000));
}

void TestServiceRegistration::programmingErrors()
{
    // A type local to this function cannot have been registered anywhere else, so the lookup is
    // bound to fail. It must throw std::logic_error or a class derived from it instead of
    // returning null.
    struct NeverRegistered
    {};
    QVERIFY_THROWS_EXCEPTION(std::logic_error, sl().get<NeverRegistered>());
}

QTEST_MAIN(TestServiceRegistration)
#include "tst_service_registration.moc"
