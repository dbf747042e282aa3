/*
 * Builds one table entry per record feature, so the same tests can run against five controllers of
 * different types. Each builder fills in the addresses, messages and sample records as data, then
 * lets bindCommon() add the load and row-action calls and adds create and update itself, as their
 * forms differ. The calls look up the controller in the locator they are given, so an entry holds
 * no controller and can serve test after test. registerRecordModules() must have run on that
 * locator before a call is made.
 */
#include "record_feature_probe.h"

#include "core/clients/api_client.h"
#include "core/utils/preference_store.h"
#include "core/utils/service_locator.h"
#include "features/authentication/authentication_injection.h"
#include "features/classification/classification_injection.h"
#include "features/classification/presentation/controllers/classification_controller.h"
#include "features/company/company_injection.h"
#include "features/company/presentation/controllers/company_controller.h"
#include "features/products/products_injection.h"
#include "features/reader/presentation/controllers/reader_controller.h"
#include "features/reader/reader_injection.h"
#include "features/trades_person/presentation/controllers/trades_person_controller.h"
#include "features/trades_person/trades_person_injection.h"
#include "features/users/users_injection.h"
#include "features/work_centre/presentation/controllers/work_centre_controller.h"
#include "features/work_centre/work_centre_injection.h"
#include "support/test_fixtures.h"

#include <qcoro/qcorotask.h>

#include <stdexcept>

namespace {
// Runs an event loop until the task ends and hands back its result, so a test can use the
// asynchronous controllers in plain sequence. The task can't be copied, hence the move.
template<class T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// The calls every controller on the road has in common.
template<class Controller>
void bindCommon(RecordFeatureProbe &probe, std::function<QString(const typename Controller::ViewModel &)> caption,
                std::function<QString(const typename Controller::ViewModel &)> id)
{
    // caption and id are captured by value because the stored function is called long after
    // bindCommon() has returned.
    probe.load = [caption, id](ServiceLocator &sl, bool archived, TLoadOptions options) {
        auto controller = sl.get<Controller>();
        // Both calls give the same task type, so one await serves the active and the archived
        // list.
        auto task = archived ? controller->loadMoreArchived(options, {}) : controller->loadMore(options, {});
        const auto result = await(std::move(task));
        RecordFeatureProbe::Loaded loaded{int(result.items.size()), result.totalItems, {}, {}};
        // An empty page has no first row to read; firstRow and firstId then stay empty strings.
        if (!result.items.isEmpty()) {
            loaded.firstRow = caption(result.items.first());
            loaded.firstId = id(result.items.first());
        }
        return loaded;
    };
    // Answers with the controller's own bool, which the tests compare with the expected outcome of
    // the action.
    probe.act = [](ServiceLocator &sl, const QString &action, const QString &rowId) {
        auto controller = sl.get<Controller>();
        if (action == QLatin1String("archive"))
            return await(controller->archive(rowId, {}));
        if (action == QLatin1String("unarchive"))
            return await(controller->unarchive(rowId, {}));
        // Whatever is neither "archive" nor "unarchive" ends here, so a misspelled action would
        // delete.
        return await(controller->remove(rowId, {}));
    };
}

// Keeps "no row came back" apart from a row with an empty caption: the first gives nullopt, the
// second an empty string.
template<class ViewModel>
std::optional<QString> captionOf(const std::optional<ViewModel> &row,
                                 const std::function<QString(const ViewModel &)> &caption)
{
    if (!row)
        return std::nullopt;
    return caption(*row);
}

// The values below depend on each other: recordCaption must be what the caption function makes of
// record, and the bodies and toasts must fit the forms passed in create and update.
RecordFeatureProbe classification()
{
    RecordFeatureProbe p;
    p.name = QStringLiteral("classification");
    p.base = QStringLiteral("/api/Classifications");
    p.archiveSegment = QStringLiteral("archive");
    p.unarchiveSegment = QStringLiteral("unarchive");
    p.plural = QStringLiteral("Classifications");
    p.singular = QStringLiteral("Classification");
    p.noun = QStringLiteral("Classification");
    p.record = Json{{"classificationId", "R-1"}, {"code", "A2"}, {"description", "Welding"}};
    p.recordCaption = QStringLiteral("A2 Welding");
    // Has an id and a description but no code, and that makes it fail to read.
    p.badRecord = Json{{"classificationId", "R-2"}, {"description", "no code"}};

    std::function<QString(const ClassificationViewModel &)> caption = [](const ClassificationViewModel &row) {
        return row.code + QLatin1Char(' ') + row.description.value_or(QStringLiteral("<none>"));
    };
    bindCommon<ClassificationController>(p, caption, [](const ClassificationViewModel &row) { return row.id; });
    p.create = [caption](ServiceLocator &sl) {
        return captionOf(await(sl.get<ClassificationController>()->create({QStringLiteral("A3"), QString()}, {})),
                         caption);
    };
    p.update = [caption](ServiceLocator &sl, const QString &id) {
        // The row before the edit. It has code A1 while the form has A2, which lets the test tell
        // which of the two a message uses.
        ClassificationViewModel row{id, QStringLiteral("A1"), QStringLiteral("Old")};
        return captionOf(await(sl.get<ClassificationController>()->update(
                             row, {QStringLiteral("A2"), QStringLiteral("  ")}, {})),
                         caption);
    };
    // The empty description of the create form is expected as null, not as "".
    p.createBody = QStringLiteral(R"({"code":"A3","description":null})");
    // A description of two spaces is expected to go out as typed: only an empty one becomes null.
    p.updateBody = QStringLiteral(R"({"code":"A2","description":"  "})");
    p.createToast = QStringLiteral("Classification A3 created successfully");
    // Names A1, the code before the edit, although A2 is what was sent.
    p.updateToast = QStringLiteral("Classification A1 Updated successfully");
    return p;
}

RecordFeatureProbe workCentre()
{
    RecordFeatureProbe p;
    p.name = QStringLiteral("work centre");
    p.base = QStringLiteral("/api/WorkCentres");
    p.archiveSegment = QStringLiteral("archive");
    p.unarchiveSegment = QStringLiteral("unarchive");
    p.plural = QStringLiteral("WorkCentres");
    p.singular = QStringLiteral("WorkCentre");
    p.noun = QStringLiteral("Work Centre");
    p.record = Json{
        {"workCentreId", "R-1"}, {"name", "Shop"}, {"code", "W2"}, {"description", nullptr}, {"isDefault", true}};
    p.recordCaption = QStringLiteral("Shop W2 <none> default");
    // The same fields as a good record apart from the description, but with null where isDefault
    // needs a bool.
    p.badRecord = Json{{"workCentreId", "R-2"}, {"name", "Shop"}, {"code", "W3"}, {"isDefault", nullptr}};

    std::function<QString(const WorkCentreViewModel &)> caption = [](const WorkCentreViewModel &row) {
        return row.name + ' ' + row.code + ' ' + row.description.value_or(QStringLiteral("<none>"))
               + (row.isDefault ? " default" : "");
    };
    bindCommon<WorkCentreController>(p, caption, [](const WorkCentreViewModel &row) { return row.id; });
    p.create = [caption](ServiceLocator &sl) {
        return captionOf(await(sl.get<WorkCentreController>()->create({"Bay", "W1", ""}, {})), caption);
    };
    p.update = [caption](ServiceLocator &sl, const QString &id) {
        // Differs from the form in name and code, so the update toast with N1 shows that it takes
        // the old name.
        WorkCentreViewModel row{id, QStringLiteral("N1"), QStringLiteral("W1"), std::nullopt, false};
        return captionOf(await(sl.get<WorkCentreController>()->update(row, {"N2", "W2", ""}, {})), caption);
    };
    p.createBody = QStringLiteral(R"({"name":"Bay","description":null,"code":"W1"})");
    // The order of the keys differs from that of createBody. The test compares the text, not the
    // parsed JSON, so the order counts.
    p.updateBody = QStringLiteral(R"({"name":"N2","code":"W2","description":null})");
    p.createToast = QStringLiteral("Work Centre Bay created successfully");
    p.updateToast = QStringLiteral("Work Centre N1 Updated successfully");
    return p;
}

RecordFeatureProbe tradesPerson()
{
    RecordFeatureProbe p;
    p.name = QStringLiteral("trades person");
    p.base = QStringLiteral("/api/TradesPersons");
    p.archiveSegment = QStringLiteral("archive");
    p.unarchiveSegment = QStringLiteral("unarchive");
    p.plural = QStringLiteral("TradesPersons");
    p.singular = QStringLiteral("TradePerson");
    // The only entry that changes the default of QtWarningMsg. expectLog() waits for a message of
    // exactly this type, so the wrong one would fail each logged case of this feature.
    p.logType = QtCriticalMsg;
    p.noun = QStringLiteral("TradesPerson");
    p.record = Json{{"tradesPersonId", "R-1"}, {"firstName", "Ann"},
                    {"lastName", "Lee"},       {"number", 42},
                    {"userId", "u-1"},         {"classificationId", "c-1"},
                    {"workCentreId", "w-1"},   {"workCentreDescription", "Shop"}};
    p.recordCaption = QStringLiteral("Ann Lee 42 Shop <none>");
    // Gives a number for workCentreDescription, which the row holds as optional text, and leaves
    // out the names and the number.
    p.badRecord = Json{{"tradesPersonId", "R-2"}, {"workCentreDescription", 7}};

    std::function<QString(const TradesPersonViewModel &)> caption = [](const TradesPersonViewModel &row) {
        return row.firstName + ' ' + row.lastName + ' ' + row.number + ' '
               + row.workCentreDescription.value_or(QStringLiteral("<none>")) + ' '
               + row.classificationDescription.value_or(QStringLiteral("<none>"));
    };
    bindCommon<TradesPersonController>(p, caption, [](const TradesPersonViewModel &row) { return row.id; });
    p.create = [caption](ServiceLocator &sl) {
        UsersViewModel user;
        user.id = QStringLiteral("u-1");
        // The typed names must not reach the request: createBody has the user's id and no names.
        TradesPersonFormValues form{user, "Typed", "Names", "7", "w-1", "c-1"};
        return captionOf(await(sl.get<TradesPersonController>()->create(form, {})), caption);
    };
    p.update = [caption](ServiceLocator &sl, const QString &id) {
        // Only the number and the two ids differ from the form below. The form has no user, so the
        // u-1 in updateBody can come only from this row.
        TradesPersonViewModel row{id, "Ann", "Lee", "7", "u-1", "c-1", "w-1", std::nullopt, std::nullopt};
        // Names unchanged: only the trades person is sent.
        TradesPersonFormValues form{std::nullopt, "Ann", "Lee", "8", "w-2", "c-2"};
        return captionOf(await(sl.get<TradesPersonController>()->update(row, form, {})), caption);
    };
    p.createBody = QStringLiteral(
        R"({"workCentreId":"w-1","number":"7","userId":"u-1","classificationId":"c-1"})");
    p.updateBody = QStringLiteral(
        R"({"workCentreId":"w-2","classificationId":"c-2","number":"8","userId":"u-1"})");
    // Unlike the other features, neither toast of this one names the record.
    p.createToast = QStringLiteral("TradesPerson created successfully");
    p.updateToast = QStringLiteral("TradesPerson updated successfully");
    return p;
}

RecordFeatureProbe reader()
{
    RecordFeatureProbe p;
    p.name = QStringLiteral("reader");
    p.base = QStringLiteral("/api/Readers");
    // These two segments start with a capital here. They become part of the request line that
    // rowActions() compares exactly, so the case matters.
    p.archiveSegment = QStringLiteral("Archive");
    p.unarchiveSegment = QStringLiteral("Unarchive");
    p.plural = QStringLiteral("Readers");
    p.singular = QStringLiteral("Reader");
    p.noun = QStringLiteral("Reader");
    p.record = Json{
        {"readerId", "R-1"}, {"name", "Gate"}, {"number", "8"}, {"macAddress", nullptr}, {"companyId", "co-1"}};
    p.recordCaption = QStringLiteral("8 Gate <none>");
    // Lacks both name and macAddress. In the good record macAddress is null, but the key is there.
    p.badRecord = Json{{"readerId", "R-2"}, {"number", "9"}};

    std::function<QString(const ReaderViewModel &)> caption = [](const ReaderViewModel &row) {
        return row.number + ' ' + row.name.value_or(QStringLiteral("<none>")) + ' '
               + row.macAddress.value_or(QStringLiteral("<none>"));
    };
    // The id member is called readerId in this view model, which is why the id is read through a
    // function and not by a fixed name.
    bindCommon<ReaderController>(p, caption, [](const ReaderViewModel &row) { return row.readerId; });
    p.create = [caption](ServiceLocator &sl) {
        return captionOf(await(sl.get<ReaderController>()->create({"Gate", "8", "AA-BB"}, {})), caption);
    };
    p.update = [caption](ServiceLocator &sl, const QString &id) {
        ReaderViewModel row{id, QStringLiteral("Gate"), QStringLiteral("7"), std::nullopt};
        // The two empty fields are treated differently, as updateBody shows: the empty name is
        // left out of the request and the empty macAddress is sent as null.
        return captionOf(await(sl.get<ReaderController>()->update(row, {"", "8", ""}, {})), caption);
    };
    p.createBody = QStringLiteral(R"({"name":"Gate","number":"8","macAddress":"AA-BB"})");
    p.updateBody = QStringLiteral(R"({"number":"8","macAddress":null})");
    p.createToast = QStringLiteral("Reader 8 created successfully");
    p.updateToast = QStringLiteral("Reader 7 Updated successfully");
    return p;
}

RecordFeatureProbe company()
{
    RecordFeatureProbe p;
    p.name = QStringLiteral("company");
    p.base = QStringLiteral("/api/Companies");
    p.archiveSegment = QStringLiteral("Archive");
    p.unarchiveSegment = QStringLiteral("Unarchive");
    // Matched letter by letter in the fetch error messages, so it has to be spelled as the log
    // spells it.
    p.plural = QStringLiteral("Companys");
    p.singular = QStringLiteral("Company");
    p.noun = QStringLiteral("Company");
    p.record = Json{{"companyId", "R-1"}, {"name", "South"}, {"code", "S"}, {"description", "Works"}};
    p.recordCaption = QStringLiteral("South S Works");
    // Complete but for the description; the code is a number where the row holds text, and so it
    // doesn't read.
    p.badRecord = Json{{"companyId", "R-2"}, {"name", "North"}, {"code", 3}};

    std::function<QString(const CompanyViewModel &)> caption = [](const CompanyViewModel &row) {
        return row.name + ' ' + row.code + ' ' + row.description.value_or(QStringLiteral("<none>"));
    };
    bindCommon<CompanyController>(p, caption, [](const CompanyViewModel &row) { return row.companyId; });
    p.create = [caption](ServiceLocator &sl) {
        return captionOf(await(sl.get<CompanyController>()->create({"East", "E", ""}, {})), caption);
    };
    p.update = [caption](ServiceLocator &sl, const QString &id) {
        // The row goes from North to South: the body carries the new name and the toast the old
        // one.
        CompanyViewModel row{id, QStringLiteral("North"), QStringLiteral("N"), std::nullopt};
        return captionOf(await(sl.get<CompanyController>()->update(row, {"South", "S", "Works"}, {})), caption);
    };
    p.createBody = QStringLiteral(R"({"name":"East","code":"E","description":null})");
    p.updateBody = QStringLiteral(R"({"name":"South","code":"S","description":"Works"})");
    p.createToast = QStringLiteral("Company East created successfully");
    p.updateToast = QStringLiteral("Company North Updated successfully");
    return p;
}
} // namespace

QList<RecordFeatureProbe> recordFeatureProbes()
{
    // Built on the first call and kept. Callers get a list that shares the same entries, in this
    // order, which is also the order of the test rows.
    static const QList<RecordFeatureProbe> probes{classification(), workCentre(), tradesPerson(), reader(),
                                                  company()};
    return probes;
}

const RecordFeatureProbe &recordFeatureProbe(const QString &name)
{
    // The list has to be static because a reference into it is returned. One into the temporary
    // from recordFeatureProbes() could not be relied on after the return, and tests keep the
    // reference while requests are answered.
    static const QList<RecordFeatureProbe> probes = recordFeatureProbes();
    for (const RecordFeatureProbe &probe : probes) {
        if (probe.name == name)
            return probe;
    }
    // A reference can't stand for "not found", so an unknown name throws, which stops the test at
    // the wrong name instead of running it on another feature.
    throw std::logic_error("no record feature probe named " + name.toStdString());
}

void registerRecordModules(ServiceLocator &sl, std::shared_ptr<PreferenceStore> store)
{
    // The store comes from the caller, so the controllers under test and the test itself can work
    // on the same one.
    sl.registerSingleton<PreferenceStore>(store);
    // Authentication, users and products have no entry in the table above; they are registered
    // beside the five features that do.
    authenticationModule(sl);
    iniClassificationModuleInjection(sl);
    initCompanyModuleInjection(sl);
    iniTradesPersonModuleInjection(sl);
    iniReaderModuleInjection(sl);
    iniWorkCentreModuleInjection(sl);
    initUsersModuleInjection(sl);
    initProductModuleInjection(sl);
}
