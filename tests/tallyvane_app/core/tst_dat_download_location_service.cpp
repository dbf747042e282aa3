/*
 * Checks how the target folder for each kind of .dat download is remembered, asked for and turned
 * into a file path. The service is called through static functions, so tests steer it from
 * outside: through the preference store and through a directory picker that answerPicker()
 * replaces with a canned answer. resolveDirectory() ties these together, taking the stored folder
 * if there is one and otherwise asking and saving the answer. cleanup() removes the picker, which
 * would otherwise carry over into the next test.
 */
#include "core/utils/dat_download_location_service.h"
#include "core/utils/preference_store.h"
#include "support/test_fixtures.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <qcoro/qcorotask.h>

namespace {
// Blocks in an event loop until the task is done, so that its result can be used directly inside
// QCOMPARE.
template<class T>
T await(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}
} // namespace

class TestDatDownloadLocationService : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void kinds();
    void savedPathIsTrimmed();
    void pickDirectory_data();
    void pickDirectory();
    void resolveRecreatesAStoredFolder();
    void resolveAsksWhenNoneIsStored_data();
    void resolveAsksWhenNoneIsStored();
    void buildFilePath_data();
    void buildFilePath();
    void folderThatCannotBeCreatedFails();

private:
    void answerPicker(std::optional<QString> answer);

    std::unique_ptr<TestPreferences> m_prefs;
    // Titles the picker was asked with, in order. An empty list proves that the user was not
    // asked.
    QStringList m_pickerTitles;
};

void TestDatDownloadLocationService::init()
{
    m_prefs = std::make_unique<TestPreferences>();
    m_pickerTitles.clear();
}

void TestDatDownloadLocationService::cleanup()
{
    // The installed picker captures this test object and is held by the service, not by the test,
    // so it has to be taken out explicitly.
    DatDownloadLocationService::setDirectoryPicker({});
    m_prefs.reset();
}

// The answer is captured by value because the lambda is called after this function has returned.
// Its captures live in the lambda object, not in the coroutine frame, so a co_await added before
// their use would require the picker to stay installed meanwhile.
void TestDatDownloadLocationService::answerPicker(std::optional<QString> answer)
{
    DatDownloadLocationService::setDirectoryPicker(
        [this, answer](QString title) -> QCoro::Task<std::optional<QString>> {
            m_pickerTitles << title;
            co_return answer;
        });
}

void TestDatDownloadLocationService::kinds()
{
    using S = DatDownloadLocationService;
    // The keys are what existing settings are stored under; with a changed key, a folder saved
    // earlier would no longer be found.
    QCOMPARE(S::preferenceKey(DatDownloadType::times), QStringLiteral("UPLOAD_DAT_DOWNLOAD_LOCATION"));
    QCOMPARE(S::preferenceKey(DatDownloadType::stock), QStringLiteral("UPLOAD_STOCK_DAT_DOWNLOAD_LOCATION"));
    QCOMPARE(S::fileName(DatDownloadType::times), QStringLiteral("upload.dat"));
    QCOMPARE(S::fileName(DatDownloadType::stock), QStringLiteral("upload_stock.dat"));
    QCOMPARE(S::typeName(DatDownloadType::stock), QStringLiteral("DatDownloadType.stock"));
}

void TestDatDownloadLocationService::savedPathIsTrimmed()
{
    QCOMPARE(await(DatDownloadLocationService::getSavedPath(DatDownloadType::times)), QString());
    // Written straight to the store, bypassing setSavedPath(), to show that reading trims too. The
    // stock path below covers trimming on the way in.
    m_prefs->store()->setString(QStringLiteral("UPLOAD_DAT_DOWNLOAD_LOCATION"), QStringLiteral("  /data/out \t"));
    QCOMPARE(await(DatDownloadLocationService::getSavedPath(DatDownloadType::times)), QStringLiteral("/data/out"));
    await(DatDownloadLocationService::setSavedPath(DatDownloadType::stock, QStringLiteral(" /data/stock ")));
    QCOMPARE(m_prefs->store()->getString(QStringLiteral("UPLOAD_STOCK_DAT_DOWNLOAD_LOCATION")),
             QStringLiteral("/data/stock"));
    // The kinds keep separate folders.
    QCOMPARE(await(DatDownloadLocationService::getSavedPath(DatDownloadType::times)), QStringLiteral("/data/out"));
}

void TestDatDownloadLocationService::pickDirectory_data()
{
    QTest::addColumn<QString>("answer"); // "<cancel>" for none
    QTest::addColumn<QString>("result");
    QTest::newRow("chosen") << "/data/out"
                            << "/data/out";
    QTest::newRow("chosen with spaces") << "  /data/out  "
                                        << "/data/out";
    // An answer of blanks is trimmed to nothing and then counts as a cancelled dialog.
    QTest::newRow("blank") << "   "
                           << "<none>";
    QTest::newRow("cancelled") << "<cancel>"
                               << "<none>";
}

void TestDatDownloadLocationService::pickDirectory()
{
    QFETCH(QString, answer);
    QFETCH(QString, result);
    // Cancelling is the absence of a value, whereas the blank row passes a real string of three
    // spaces.
    answerPicker(answer == QLatin1String("<cancel>") ? std::nullopt : std::optional<QString>(answer));
    const auto picked = await(DatDownloadLocationService::pickDirectory(QStringLiteral("Select Times folder")));
    QCOMPARE(picked.value_or(QStringLiteral("<none>")), result);
    QCOMPARE(m_pickerTitles, QStringList{"Select Times folder"});
}

void TestDatDownloadLocationService::resolveRecreatesAStoredFolder()
{
    // Two missing levels, so the whole chain has to be created, not just the last folder.
    const QString folder = m_prefs->dir() + QStringLiteral("/gone/deeper");
    // The trailing space has to be trimmed before the folder is created, or a differently named
    // one would appear.
    m_prefs->store()->setString(QStringLiteral("UPLOAD_DAT_DOWNLOAD_LOCATION"), folder + QLatin1Char(' '));
    // A decoy: were the picker consulted, the result would be "/elsewhere" and a title would be
    // recorded.
    answerPicker(QStringLiteral("/elsewhere"));
    QVERIFY(!QDir(folder).exists());
    QCOMPARE(await(DatDownloadLocationService::resolveDirectory(DatDownloadType::times)), std::optional(folder));
    QVERIFY(QDir(folder).exists());
    QVERIFY(m_pickerTitles.isEmpty());
}

void TestDatDownloadLocationService::resolveAsksWhenNoneIsStored_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("answer"); // "<cancel>" for none
    QTest::addColumn<QString>("title");
    QTest::newRow("times, chosen") << int(DatDownloadType::times) << " /data/t "
                                   << "Select folder for upload.dat";
    QTest::newRow("stock, chosen") << int(DatDownloadType::stock) << "/data/s"
                                   << "Select folder for upload_stock.dat";
    QTest::newRow("times, cancelled") << int(DatDownloadType::times) << "<cancel>"
                                      << "Select folder for upload.dat";
}

void TestDatDownloadLocationService::resolveAsksWhenNoneIsStored()
{
    QFETCH(int, type);
    QFETCH(QString, answer);
    QFETCH(QString, title);
    const auto kind = DatDownloadType(type);
    const bool cancelled = answer == QLatin1String("<cancel>");
    answerPicker(cancelled ? std::nullopt : std::optional<QString>(answer));
    const auto resolved = await(DatDownloadLocationService::resolveDirectory(kind));
    // Exactly one question, and its title names the file of the requested kind.
    QCOMPARE(m_pickerTitles, QStringList{title});
    if (cancelled) {
        QCOMPARE(resolved, std::nullopt);
        // Cancelling writes nothing at all, not even an empty entry, so the next call asks again.
        QVERIFY(m_prefs->store()->keys().isEmpty());
    } else {
        QCOMPARE(resolved, std::optional(answer.trimmed()));
        // The answer is saved under the key of its own kind, trimmed: " /data/t " is stored as
        // "/data/t". Later calls can then do without the picker.
        QCOMPARE(m_prefs->store()->getString(DatDownloadLocationService::preferenceKey(kind)),
                 std::optional(answer.trimmed()));
    }
}

void TestDatDownloadLocationService::buildFilePath_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("folder"); // below the test folder
    QTest::addColumn<QString>("path");
    QTest::newRow("times") << int(DatDownloadType::times) << "/exports"
                           << "/exports/upload.dat";
    // A separator at the end of the folder must not be doubled in the result.
    QTest::newRow("stock, trailing separator") << int(DatDownloadType::stock) << "/exports/"
                                               << "/exports/upload_stock.dat";
    QTest::newRow("missing parents") << int(DatDownloadType::times) << "/a/b/c"
                                     << "/a/b/c/upload.dat";
}

void TestDatDownloadLocationService::buildFilePath()
{
    QFETCH(int, type);
    QFETCH(QString, folder);
    QFETCH(QString, path);
    const QString root = m_prefs->dir();
    const QString built = await(DatDownloadLocationService::buildFilePath(DatDownloadType(type), root + folder));
    // The path comes back with the platform's separators, so the expected text is converted as
    // well; on Windows it contains backslashes.
    QCOMPARE(built, QDir::toNativeSeparators(root + path));
    // Building the path creates the folder as a side effect, including missing parents as in
    // "/a/b/c".
    QVERIFY(QDir(root + folder).exists());
}

void TestDatDownloadLocationService::folderThatCannotBeCreatedFails()
{
    // A regular file stands where a parent folder would be needed. Creating "file/sub" fails on
    // that account whatever the user's permissions are.
    QFile blocker(m_prefs->dir() + QStringLiteral("/file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    bool failed = false;
    // The exception is caught inside the coroutine, so the test does not depend on how waitFor()
    // passes exceptions on. Capturing by reference works because the lambda and its locals outlive
    // the wait.
    auto attempt = [&]() -> QCoro::Task<> {
        try {
            co_await DatDownloadLocationService::buildFilePath(DatDownloadType::times,
                                                               blocker.fileName() + "/sub");
        } catch (const std::runtime_error &) {
            failed = true;
        }
    };
    QCoro::waitFor(attempt());
    QVERIFY(failed);
}

QTEST_MAIN(TestDatDownloadLocationService)
#include "tst_dat_download_location_service.moc"
