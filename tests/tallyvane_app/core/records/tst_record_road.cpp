/*
 * Runs the same set of tests over each record feature, through the controllers, with the answers
 * of the back end scripted. A data function makes rows per feature that carry just its name, and
 * the test looks the entry up again by that name. Each test scripts the answer first, then starts
 * recording toasts and announces an expected log message, and only then makes the call. Afterwards
 * it compares the result, the toasts and, outside the page failure tests, the requests sent.
 * Refusals are expected as a toast, unreadable answers as a log message.
 */
#include "core/utils/service_locator.h"
#include "record_feature_probe.h"
#include "support/backend_fixture.h"
#include "support/toast_recorder.h"

#include <QRegularExpression>
#include <QtTest>

namespace {
// Wraps items as one page of a service answer. The page number and the page total are fixed and
// need not agree with the request, as load() passes on just the items and the total count.
Json page(Json items, int totalCount)
{
    return Json{{"items", std::move(items)}, {"pageNumber", 3},         {"totalPages", 9},
                {"totalCount", totalCount},  {"hasPreviousPage", true}, {"hasNextPage", true}};
}

// Leaves the sort options at their defaults, which is why the expected bodies have null for them.
TLoadOptions options(int page, int perPage, std::optional<QString> search)
{
    TLoadOptions o;
    o.page = page;
    o.itemsPerPage = perPage;
    o.search = std::move(search);
    return o;
}

// Has to be called before the action that logs. Qt Test fails a test whose announced message never
// comes, so this demands the message and doesn't merely silence it.
void expectLog(const RecordFeatureProbe &probe, const QString &message)
{
    // The text is escaped so that its characters count literally, and .+ asks for some detail
    // after it: "Error deleting Reader: " with nothing behind the colon would not match.
    QTest::ignoreMessage(probe.logType, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(message)
                                                           + QStringLiteral(".+")));
}

// The text must fit the message in refused(). The dash stands where the success lines have
// "Success".
const QString apiToast = QStringLiteral("error|-|Error: Nope");
ScriptedResponse refused()
{
    return ScriptedResponse::json(Json{{"message", "Nope"}}, 400);
}
} // namespace

// The layered road every record feature shares, driven through each feature's
// registered controller against the test back end.
class TestRecordRoad : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pagesPostTheSearchRequest_data();
    void pagesPostTheSearchRequest();
    void pageFailuresGiveAnEmptyPage_data();
    void pageFailuresGiveAnEmptyPage();
    void rowActions_data();
    void rowActions();
    void emptyIdSendsNothing_data();
    void emptyIdSendsNothing();
    void createAndUpdateSendTheirBodies_data();
    void createAndUpdateSendTheirBodies();
    void createAndUpdateFailures_data();
    void createAndUpdateFailures();

private:
    // Declared before m_env, so it is destroyed after the fixture that was built on it.
    ServiceLocator m_sl;
    std::unique_ptr<BackendFixture> m_env;
};

// Qt Test calls this before each data row, so no request or script carries over from one row to
// the next.
void TestRecordRoad::init()
{
    // The fixture comes first, because the modules are registered with the store it provides.
    m_env = std::make_unique<BackendFixture>(m_sl);
    registerRecordModules(m_sl, m_env->store());
}

void TestRecordRoad::cleanup()
{
    // Ends the old fixture before init() builds the next. Assigning over it there would have two
    // alive on the same locator for a moment.
    m_env.reset();
}

void TestRecordRoad::pagesPostTheSearchRequest_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<bool>("archived");
    QTest::addColumn<std::optional<QString>>("search");
    QTest::addColumn<QString>("body");

    // Two rows per feature, ten in all. The pairs cover both lists and both states of the search,
    // not each combination.
    for (const RecordFeatureProbe &probe : recordFeatureProbes()) {
        const QByteArray name = probe.name.toUtf8();
        QTest::newRow(name + ": active, searched")
            << probe.name << false << std::optional<QString>(QStringLiteral("weld"))
            << R"({"pageNumber":3,"pageSize":25,"search":"weld","searchColumn":null,"sortColumnName":null,"sortDirection":null})";
        // A search that isn't set is expected as null in the body, with its key still present.
        QTest::newRow(name + ": archived, no search")
            << probe.name << true << std::optional<QString>()
            << R"({"pageNumber":3,"pageSize":25,"search":null,"searchColumn":null,"sortColumnName":null,"sortDirection":null})";
    }
}

void TestRecordRoad::pagesPostTheSearchRequest()
{
    QFETCH(QString, feature);
    QFETCH(bool, archived);
    QFETCH(std::optional<QString>, search);
    QFETCH(QString, body);

    const RecordFeatureProbe &probe = recordFeatureProbe(feature);
    const QString path = probe.base + (archived ? "/archived-pagination" : "/pagination");
    // A copy of the first record, same id included, so the two items also show that rows with
    // equal ids are not merged.
    Json second = probe.record;
    // The total of 41 differs from the 2 items on purpose: a total counted from the rows would be
    // caught.
    m_env->backend().on("POST", path, ScriptedResponse::json(page(Json::array({probe.record, second}), 41)));
    ToastRecorder toasts;

    const auto loaded = probe.load(m_sl, archived, options(3, 25, search));

    // One line is expected, so a second request or a wrong path fails here.
    QCOMPARE(m_env->backend().requestLines(), QStringList{"POST " + path});
    // Compared as text, so the order of the keys and the nulls count as well.
    QCOMPARE(QString::fromUtf8(m_env->backend().requests().first().body), body);
    QCOMPARE(loaded.items, 2);
    QCOMPARE(loaded.total, 41);
    QCOMPARE(loaded.firstRow, probe.recordCaption);
    QCOMPARE(loaded.firstId, QStringLiteral("R-1"));
    QVERIFY(toasts.toasts().isEmpty());
}

void TestRecordRoad::pageFailuresGiveAnEmptyPage_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<bool>("archived");
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<QStringList>("toasts");

    // Four answers for each of two lists and five features give 40 rows.
    for (const RecordFeatureProbe &probe : recordFeatureProbes()) {
        for (bool archived : {false, true}) {
            const QByteArray name = probe.name.toUtf8() + (archived ? ": archived: " : ": active: ");
            // The one case with a toast and no log message; in the other three it is the other way
            // round.
            QTest::newRow(name + "refused")
                << probe.name << archived << refused() << false << QStringList{apiToast};
            // One unreadable record costs the whole page: the good one beside it is not shown, and
            // the total is expected as 0 although the answer says 2.
            QTest::newRow(name + "one record does not read")
                << probe.name << archived
                << ScriptedResponse::json(page(Json::array({probe.record, probe.badRecord}), 2)) << true
                << QStringList{};
            // The record itself would read, but it stands in a bare array without the page around
            // it.
            QTest::newRow(name + "a list, not a page")
                << probe.name << archived << ScriptedResponse::json(Json::array({probe.record})) << true
                << QStringList{};
            QTest::newRow(name + "items are not objects")
                << probe.name << archived << ScriptedResponse::json(page(Json::array({"R-1"}), 1)) << true
                << QStringList{};
        }
    }
}

void TestRecordRoad::pageFailuresGiveAnEmptyPage()
{
    QFETCH(QString, feature);
    QFETCH(bool, archived);
    QFETCH(ScriptedResponse, response);
    QFETCH(bool, logged);
    QFETCH(QStringList, toasts);

    const RecordFeatureProbe &probe = recordFeatureProbe(feature);
    m_env->backend().on("POST", probe.base + (archived ? "/archived-pagination" : "/pagination"), response);
    ToastRecorder recorder;
    // The archived list has its own wording, such as "Error fetching archived Readers: ".
    if (logged)
        expectLog(probe, archived ? "Error fetching archived " + probe.plural + ": "
                                  : "Error fetching " + probe.plural + ": ");

    // The options don't matter to these cases; the scripted answer is the same whatever is asked.
    const auto loaded = probe.load(m_sl, archived, options(1, 10, {}));

    QCOMPARE(loaded.items, 0);
    QCOMPARE(loaded.total, 0);
    QCOMPARE(recorder.lines(), toasts);
}

void TestRecordRoad::rowActions_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QString>("action");
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("toast"); // "" for the API client's own, or none
    QTest::addColumn<QString>("log"); // "" for none

    // Twelve rows per feature. What counts as success differs by action: archive wants text,
    // unarchive wants the record, and delete takes text or an empty answer.
    for (const RecordFeatureProbe &probe : recordFeatureProbes()) {
        const QByteArray name = probe.name.toUtf8() + ": ";
        const QString archived = "success|Success|" + probe.noun + " archived.";
        const QString unarchived = "success|Success|" + probe.noun + " unarchived.";
        const QString deleted = "success|Success|" + probe.noun + " deleted.";

        QTest::newRow(name + "archive: text")
            << probe.name << "archive" << ScriptedResponse::json("done") << true << archived << "";
        // The body is not JSON here, and it still has to pass as text.
        QTest::newRow(name + "archive: plain text body")
            << probe.name << "archive" << ScriptedResponse::text("Archived") << true << archived << "";
        // Status and JSON are fine, but an object is not the text that archive waits for, so the
        // answer is false, with a log message and no toast.
        QTest::newRow(name + "archive: object")
            << probe.name << "archive" << ScriptedResponse::json(probe.record) << false << ""
            << "Error archiving " + probe.singular + ": ";
        QTest::newRow(name + "archive: refused")
            << probe.name << "archive" << refused() << false << apiToast << "";

        QTest::newRow(name + "unarchive: the record")
            << probe.name << "unarchive" << ScriptedResponse::json(probe.record) << true << unarchived << "";
        // The reverse of archive: the text that succeeds there fails here.
        QTest::newRow(name + "unarchive: text")
            << probe.name << "unarchive" << ScriptedResponse::json("done") << false << ""
            << "Error unarchiving " + probe.singular + ": ";
        QTest::newRow(name + "unarchive: record does not read")
            << probe.name << "unarchive" << ScriptedResponse::json(probe.badRecord) << false << ""
            << "Error unarchiving " + probe.singular + ": ";
        QTest::newRow(name + "unarchive: refused")
            << probe.name << "unarchive" << refused() << false << apiToast << "";

        QTest::newRow(name + "delete: text")
            << probe.name << "delete" << ScriptedResponse::json("gone") << true << deleted << "";
        // A 204 has no body to read, and that must count as deleted.
        QTest::newRow(name + "delete: no content")
            << probe.name << "delete" << ScriptedResponse::empty(204) << true << deleted << "";
        QTest::newRow(name + "delete: object")
            << probe.name << "delete" << ScriptedResponse::json(probe.record) << false << ""
            << "Error deleting " + probe.singular + ": ";
        QTest::newRow(name + "delete: refused") << probe.name << "delete" << refused() << false << apiToast << "";
    }
}

void TestRecordRoad::rowActions()
{
    QFETCH(QString, feature);
    QFETCH(QString, action);
    QFETCH(ScriptedResponse, response);
    QFETCH(bool, answer);
    QFETCH(QString, toast);
    QFETCH(QString, log);

    const RecordFeatureProbe &probe = recordFeatureProbe(feature);
    // An id that needs encoding shows it is one path segment.
    const QString id = QStringLiteral("R 1/x");
    // The space becomes %20 and the slash %2F. Left as it is, the slash would split the id into
    // two segments.
    const QString encoded = QStringLiteral("R%201%2Fx");
    QString line;
    // For the reader this gives "GET /api/Readers/Archive/R%201%2Fx". Archive and unarchive are
    // GET requests with a segment of their own; delete has the method alone to tell it apart.
    if (action == QLatin1String("archive"))
        line = "GET " + probe.base + '/' + probe.archiveSegment + '/' + encoded;
    else if (action == QLatin1String("unarchive"))
        line = "GET " + probe.base + '/' + probe.unarchiveSegment + '/' + encoded;
    else
        line = "DELETE " + probe.base + '/' + encoded;
    // The fallback answers whatever path is asked for, so a wrong address shows up in the
    // comparison of request lines below. The response is copied into the function, which the back
    // end keeps.
    m_env->backend().setFallback([response](const ReceivedRequest &) { return response; });
    ToastRecorder recorder;
    if (!log.isEmpty())
        expectLog(probe, log);

    QCOMPARE(probe.act(m_sl, action, id), answer);

    QCOMPARE(m_env->backend().requestLines(), QStringList{line});
    // An empty toast column means that no toast at all may appear.
    QCOMPARE(recorder.lines(), toast.isEmpty() ? QStringList{} : QStringList{toast});
}

void TestRecordRoad::emptyIdSendsNothing_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QString>("action");
    for (const RecordFeatureProbe &probe : recordFeatureProbes()) {
        // Create is not in the list because it takes no id.
        for (const char *action : {"update", "archive", "unarchive", "delete"})
            QTest::newRow(probe.name.toUtf8() + ": " + action) << probe.name << QString::fromLatin1(action);
    }
}

void TestRecordRoad::emptyIdSendsNothing()
{
    QFETCH(QString, feature);
    QFETCH(QString, action);

    const RecordFeatureProbe &probe = recordFeatureProbe(feature);
    ToastRecorder recorder;
    // Update reports failure as an empty optional and the other actions as false, so they are
    // checked apart.
    if (action == QLatin1String("update"))
        QCOMPARE(probe.update(m_sl, QString()), std::optional<QString>());
    else
        QCOMPARE(probe.act(m_sl, action, QString()), false);
    // Without this guard an empty id would leave a path that ends at the base address, and a
    // delete would then be aimed at the whole collection.
    QVERIFY(m_env->backend().requests().isEmpty());
    QVERIFY(recorder.toasts().isEmpty());
}

void TestRecordRoad::createAndUpdateSendTheirBodies_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<bool>("update");
    for (const RecordFeatureProbe &probe : recordFeatureProbes()) {
        QTest::newRow(probe.name.toUtf8() + ": create") << probe.name << false;
        QTest::newRow(probe.name.toUtf8() + ": update") << probe.name << true;
    }
}

void TestRecordRoad::createAndUpdateSendTheirBodies()
{
    QFETCH(QString, feature);
    QFETCH(bool, update);

    const RecordFeatureProbe &probe = recordFeatureProbe(feature);
    // The reference stays valid because recordFeatureProbe() returns an entry of a static list.
    m_env->backend().setFallback(
        [&probe](const ReceivedRequest &) { return ScriptedResponse::json(probe.record); });
    ToastRecorder recorder;

    const std::optional<QString> row = update ? probe.update(m_sl, QStringLiteral("R-1")) : probe.create(m_sl);

    // The row shows what the service stored, not what the form held.
    QCOMPARE(row, std::optional<QString>(probe.recordCaption));
    // The id of the row goes into the path of the update; create posts to the base address.
    QCOMPARE(m_env->backend().requestLines(),
             QStringList{update ? "PUT " + probe.base + "/R-1" : "POST " + probe.base});
    // Here the two form bodies of the table are checked, with their rules for empty fields.
    QCOMPARE(QString::fromUtf8(m_env->backend().requests().first().body),
             update ? probe.updateBody : probe.createBody);
    // Exactly one toast is expected, so a second one from another layer would fail.
    QCOMPARE(recorder.lines(), QStringList{"success|Success|" + (update ? probe.updateToast : probe.createToast)});
}

void TestRecordRoad::createAndUpdateFailures_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<bool>("update");
    QTest::addColumn<ScriptedResponse>("response");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("logged");

    // Three answers for create and for update make six rows per feature.
    for (const RecordFeatureProbe &probe : recordFeatureProbes()) {
        for (bool update : {false, true}) {
            const QByteArray name = probe.name.toUtf8() + (update ? ": update: " : ": create: ");
            QTest::newRow(name + "refused") << probe.name << update << refused() << apiToast << false;
            QTest::newRow(name + "record does not read")
                << probe.name << update << ScriptedResponse::json(probe.badRecord) << "" << true;
            // The text that is a success for archive and delete is none here, since both calls
            // need the stored record to build their row.
            QTest::newRow(name + "text, not a record")
                << probe.name << update << ScriptedResponse::json("stored") << "" << true;
        }
    }
}

void TestRecordRoad::createAndUpdateFailures()
{
    QFETCH(QString, feature);
    QFETCH(bool, update);
    QFETCH(ScriptedResponse, response);
    QFETCH(QString, toast);
    QFETCH(bool, logged);

    const RecordFeatureProbe &probe = recordFeatureProbe(feature);
    m_env->backend().setFallback([response](const ReceivedRequest &) { return response; });
    ToastRecorder recorder;
    // These messages use the singular name, while the page errors use the plural.
    if (logged)
        expectLog(probe, (update ? "Error updating " : "Error creating ") + probe.singular + ": ");

    const std::optional<QString> row = update ? probe.update(m_sl, QStringLiteral("R-1")) : probe.create(m_sl);

    // No row may come back, not even one made from the form that was sent.
    QCOMPARE(row, std::optional<QString>());
    // The request did go out once and is not repeated after the failure.
    QCOMPARE(m_env->backend().requests().size(), 1);
    QCOMPARE(recorder.lines(), toast.isEmpty() ? QStringList{} : QStringList{toast});
}

// Creates the application object that the waiting in each controller call needs for its event
// loop.
QTEST_MAIN(TestRecordRoad)
#include "tst_record_road.moc"
