/*
 * Checks the service locator's entries for eight features after start-up registration. A table
 * pairs each service type with questions to the locator, so one loop can test types that have
 * nothing else in common. The first test looks up the services used at sign-in and then demands
 * that none of the listed keys has been constructed on the way. The second covers the report
 * controller, which the locator does not keep, unlike the use cases behind it. Both rely on init()
 * emptying the global locator and registering everything again.
 */
#include "core/clients/api_client.h"
#include "features/authentication/data/data_sources/authentication_local_data_source.h"
#include "features/authentication/presentation/controllers/user_controller.h"
#include "features/authentication/presentation/services/login_service.h"
#include "features/operator/data/data_sources/operator_remote_data_source.h"
#include "features/operator/domain/repositories/operator_repository.h"
#include "features/operator/domain/use_cases/operator_use_cases.h"
#include "features/operator/presentation/controllers/operator_controller.h"
#include "features/operator_option/data/data_sources/operator_option_remote_data_source.h"
#include "features/operator_option/domain/repositories/operator_option_repository.h"
#include "features/operator_option/domain/use_cases/operator_option_use_cases.h"
#include "features/operator_option/presentation/controllers/operator_option_controller.h"
#include "features/operator_trades_person/data/data_sources/operator_trades_person_remote_data_source.h"
#include "features/operator_trades_person/domain/repositories/operator_trades_person_repository.h"
#include "features/operator_trades_person/domain/use_cases/operator_trades_person_use_cases.h"
#include "features/operator_trades_person/presentation/controllers/operator_trades_person_controller.h"
#include "features/operator_work_centre/data/data_sources/operator_work_centre_remote_data_source.h"
#include "features/operator_work_centre/domain/repositories/operator_work_centre_repository.h"
#include "features/operator_work_centre/domain/use_cases/operator_work_centre_use_cases.h"
#include "features/operator_work_centre/presentation/controllers/operator_work_centre_controller.h"
#include "features/option/data/data_sources/option_remote_data_source.h"
#include "features/option/domain/repositories/option_repository.h"
#include "features/option/domain/use_cases/option_use_cases.h"
#include "features/option/presentation/controllers/option_controller.h"
#include "features/reader_reading/data/data_sources/reader_reading_remote_data_source.h"
#include "features/reader_reading/domain/repositories/reader_reading_repository.h"
#include "features/reader_reading/domain/use_cases/reader_reading_use_cases.h"
#include "features/reader_reading/presentation/controllers/reader_reading_controller.h"
#include "features/reports/data/data_sources/report_remote_data_source.h"
#include "features/reports/domain/repositories/report_repository.h"
#include "features/reports/domain/use_cases/report_use_cases.h"
#include "features/reports/presentation/controllers/report_controller.h"
#include "features/securities/data/data_sources/security_remote_data_source.h"
#include "features/securities/domain/repositories/security_repository.h"
#include "features/securities/domain/use_cases/security_use_cases.h"
#include "features/securities/presentation/controllers/security_controller.h"
#include "injection_container.h"
#include "support/test_fixtures.h"

#include <QtTest>

#include <qcoro/qcorotask.h>

#include <functional>

namespace {
// Hides the service type behind plain functions. The type is fixed inside the lambdas that key()
// makes, which lets unrelated services sit in one list.
struct Key
{
    // Points to a string literal, so it stays valid for the whole run. It serves as the failure
    // message, since the type itself is not visible in the loop.
    const char *name;
    // Asks the locator at the moment of the call and stores no answer, so the static list remains
    // right after every reset().
    std::function<bool()> registered;
    // Tells whether the locator holds a constructed object for the type. Asking does not construct
    // one, which lets the loop check one key after another without disturbing the rest.
    std::function<bool()> created;
};

// T appears in no parameter, so it has to be written out at the call. The name is passed
// separately and nothing ties it to T; a wrong name would only mislead in a failure message.
template<class T>
Key key(const char *name)
{
    return Key{name, [] { return sl().isRegistered<T>(); }, [] { return sl().isCreated<T>(); }};
}

// Every key of the eight features that so far consist of their registrations.
const QList<Key> &keys()
{
    // Built on the first call and shared from then on. Filling it only stores functions, so it
    // constructs no service and does not depend on what is registered at that time. By feature the
    // entries number 10 for options, 10 for operators, 10 for operator options, 10 for operator
    // trades persons, 11 for operator work centres, 9 for reader readings, 11 for securities and
    // 11 for reports, which makes 82.
    static const QList<Key> all{
        key<OptionRemoteDataSource>("OptionRemoteDataSource"),
        key<OptionRepository>("OptionRepository"),
        key<GetOptionsUseCase>("GetOptionsUseCase"),
        key<GetArchivedOptionsUseCase>("GetArchivedOptionsUseCase"),
        key<CreateOptionUseCase>("CreateOptionUseCase"),
        key<UpdateOptionUseCase>("UpdateOptionUseCase"),
        key<DeleteOptionUseCase>("DeleteOptionUseCase"),
        key<ArchiveOptionUseCase>("ArchiveOptionUseCase"),
        key<UnarchiveOptionUseCase>("UnarchiveOptionUseCase"),
        key<OptionController>("OptionController"),
        key<OperatorRemoteDataSource>("OperatorRemoteDataSource"),
        key<OperatorRepository>("OperatorRepository"),
        key<CreateOperatorUseCase>("CreateOperatorUseCase"),
        key<DeleteOperatorUseCase>("DeleteOperatorUseCase"),
        key<GetOperatorsUseCase>("GetOperatorsUseCase"),
        key<UpdateOperatorUseCase>("UpdateOperatorUseCase"),
        key<UnarchiveOperatorUseCase>("UnarchiveOperatorUseCase"),
        key<GetArchivedOperatorsUseCase>("GetArchivedOperatorsUseCase"),
        key<ArchiveOperatorUseCase>("ArchiveOperatorUseCase"),
        key<OperatorController>("OperatorController"),
        key<OperatorOptionRemoteDataSource>("OperatorOptionRemoteDataSource"),
        key<OperatorOptionRepository>("OperatorOptionRepository"),
        key<CreateOperatorOptionUseCase>("CreateOperatorOptionUseCase"),
        key<DeleteOperatorOptionUseCase>("DeleteOperatorOptionUseCase"),
        key<GetOperatorOptionsUseCase>("GetOperatorOptionsUseCase"),
        key<UnarchiveOperatorOptionUseCase>("UnarchiveOperatorOptionUseCase"),
        key<GetArchivedOperatorOptionsUseCase>("GetArchivedOperatorOptionsUseCase"),
        key<ArchiveOperatorOptionUseCase>("ArchiveOperatorOptionUseCase"),
        key<GetOperatorOptionByOperatorIdUseCase>("GetOperatorOptionByOperatorIdUseCase"),
        key<OperatorOptionController>("OperatorOptionController"),
        key<OperatorTradesPersonRemoteDataSource>("OperatorTradesPersonRemoteDataSource"),
        key<OperatorTradesPersonRepository>("OperatorTradesPersonRepository"),
        key<CreateOperatorTradesPersonUseCase>("CreateOperatorTradesPersonUseCase"),
        key<DeleteOperatorTradesPersonUseCase>("DeleteOperatorTradesPersonUseCase"),
        key<GetOperatorTradesPersonsUseCase>("GetOperatorTradesPersonsUseCase"),
        key<UnarchiveOperatorTradesPersonUseCase>("UnarchiveOperatorTradesPersonUseCase"),
        key<GetArchivedOperatorTradesPersonsUseCase>("GetArchivedOperatorTradesPersonsUseCase"),
        key<ArchiveOperatorTradesPersonUseCase>("ArchiveOperatorTradesPersonUseCase"),
        key<GetOperatorTradePersonByOperatorIdUseCase>("GetOperatorTradePersonByOperatorIdUseCase"),
        key<OperatorTradesPersonController>("OperatorTradesPersonController"),
        key<OperatorWorkCentreRemoteDataSource>("OperatorWorkCentreRemoteDataSource"),
        key<OperatorWorkCentreRepository>("OperatorWorkCentreRepository"),
        key<CreateOperatorWorkCentreUseCase>("CreateOperatorWorkCentreUseCase"),
        key<DeleteOperatorWorkCentreUseCase>("DeleteOperatorWorkCentreUseCase"),
        key<GetOperatorWorkCentresUseCase>("GetOperatorWorkCentresUseCase"),
        key<UnarchiveOperatorWorkCentreUseCase>("UnarchiveOperatorWorkCentreUseCase"),
        key<GetArchivedOperatorWorkCentresUseCase>("GetArchivedOperatorWorkCentresUseCase"),
        key<ArchiveOperatorWorkCentreUseCase>("ArchiveOperatorWorkCentreUseCase"),
        key<GetOperatorWorkCentreByOperatorIdUseCase>("GetOperatorWorkCentreByOperatorIdUseCase"),
        key<UpdateOperatorWorkCentreUseCase>("UpdateOperatorWorkCentreUseCase"),
        key<OperatorWorkCentreController>("OperatorWorkCentreController"),
        key<ReaderReadingRemoteDataSource>("ReaderReadingRemoteDataSource"),
        key<ReaderReadingRepository>("ReaderReadingRepository"),
        key<CreateReaderReadingUseCase>("CreateReaderReadingUseCase"),
        key<DeleteReaderReadingUseCase>("DeleteReaderReadingUseCase"),
        key<GetReaderReadingsUseCase>("GetReaderReadingsUseCase"),
        key<UnarchiveReaderReadingUseCase>("UnarchiveReaderReadingUseCase"),
        key<GetArchivedReaderReadingsUseCase>("GetArchivedReaderReadingsUseCase"),
        key<ArchiveReaderReadingUseCase>("ArchiveReaderReadingUseCase"),
        key<ReaderReadingController>("ReaderReadingController"),
        key<SecurityRemoteDataSource>("SecurityRemoteDataSource"),
        key<SecurityRepository>("SecurityRepository"),
        key<CreateSecurityUseCase>("CreateSecurityUseCase"),
        key<DeleteSecurityUseCase>("DeleteSecurityUseCase"),
        key<GetSecuritiesUseCase>("GetSecuritiesUseCase"),
        key<UnarchiveSecurityUseCase>("UnarchiveSecurityUseCase"),
        key<GetArchivedSecuritiesUseCase>("GetArchivedSecuritiesUseCase"),
        key<ArchiveSecurityUseCase>("ArchiveSecurityUseCase"),
        key<UpdateSecurityUseCase>("UpdateSecurityUseCase"),
        key<GetByWorkCentreIdUseCase>("GetByWorkCentreIdUseCase"),
        key<SecurityController>("SecurityController"),
        key<ReportRemoteDataSource>("ReportRemoteDataSource"),
        key<ReportRepository>("ReportRepository"),
        key<GetWorkCentreReportUseCase>("GetWorkCentreReportUseCase"),
        key<GetIncompleteWorkOrderReportUseCase>("GetIncompleteWorkOrderReportUseCase"),
        key<GetProductConsumptionSummaryReportUseCase>("GetProductConsumptionSummaryReportUseCase"),
        key<GetTopUserHoursReportUseCase>("GetTopUserHoursReportUseCase"),
        key<GetUserTimeReportUseCase>("GetUserTimeReportUseCase"),
        key<GetWorkOrderMaterialUsageReportUseCase>("GetWorkOrderMaterialUsageReportUseCase"),
        key<GetWorkOrderSummaryReportUseCase>("GetWorkOrderSummaryReportUseCase"),
        key<GetWorkOrderDetailReportUseCase>("GetWorkOrderDetailReportUseCase"),
        key<ReportController>("ReportController"),
    };
    return all;
}
} // namespace

// The tests work on the global locator sl(), so what one of them constructs would be visible to
// the next without the reset in init().
class TestRegistrationOnlyFeatures : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void everyKeyRegisteredNoneMade();
    void reportControllerIsMadeAnewAtEachLookup();
};

// Runs before each test function. The reset has to come before the registration: it drops the
// objects of the previous test, which would otherwise still count as created.
void TestRegistrationOnlyFeatures::init()
{
    sl().reset();
    // The registration is asynchronous. Waiting for it here ensures that a test never looks at a
    // half-filled locator.
    QCoro::waitFor(initializeDependencies());
}

void TestRegistrationOnlyFeatures::everyKeyRegisteredNoneMade()
{
    // Lives until the end of the function, so every lookup below happens while the test
    // preferences are in place.
    TestPreferences preferences;
    // Guards the table itself: the loop below cannot notice an entry that was dropped by mistake,
    // but the count can. Adding or removing a key means changing this number too.
    QCOMPARE(keys().size(), 82);
    // What the sign-in, the layout and the profile look up makes none of them.
    sl().get<LoginService>();
    sl().get<AuthenticationLocalDataSource>();
    sl().get<UserController>();
    // The loop runs after the three lookups on purpose. Before them nothing would have been
    // constructed yet, and the second check would say nothing about what these services pull in.
    for (const Key &k : keys()) {
        // Checked first, so that a key that was never registered is reported as such and does not
        // pass as merely not created.
        QVERIFY2(k.registered(), k.name);
        // A failure here means that one of the looked-up services now depends, directly or through
        // others, on the named key. The check stops at the first such key.
        QVERIFY2(!k.created(), k.name);
    }
}

void TestRegistrationOnlyFeatures::reportControllerIsMadeAnewAtEachLookup()
{
    TestPreferences preferences;
    // Both results are kept in variables, so the comparison below is between the objects of two
    // separate lookups.
    const auto first = sl().get<ReportController>();
    const auto second = sl().get<ReportController>();
    QVERIFY(first != second);
    // Even after two lookups the locator holds no controller. For this key the created check in
    // the other test is therefore false in any case; a lookup of the controller would show there
    // through its use cases.
    QVERIFY(!sl().isCreated<ReportController>());
    // Its use cases are made once and shared.
    QVERIFY(sl().isCreated<GetWorkCentreReportUseCase>());
    // Two further lookups give the same use case, in contrast to the controller above. New
    // controllers thus do not bring new use cases with them.
    QVERIFY(sl().get<GetWorkCentreReportUseCase>() == sl().get<GetWorkCentreReportUseCase>());
}

// Supplies main() for this test program. The include after it brings in the moc output, which a
// Q_OBJECT class declared in a .cpp needs in order to link.
QTEST_MAIN(TestRegistrationOnlyFeatures)
#include "tst_registration_only_features.moc"
