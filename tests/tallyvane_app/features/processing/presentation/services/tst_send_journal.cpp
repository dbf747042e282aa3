/*
 * Tests the journal that lets an interrupted send be picked up by a later run. A batch file holds
 * the records being sent and a progress file the steps already done; begin starts a batch, save
 * notes progress and finish removes both. Most tests write through one SendJournal and read
 * through a second on the same folder, as a restarted program would. Others damage, swap or age
 * the files directly to see what is reported, ignored or removed.
 */
#include "features/processing/presentation/services/send_journal.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Pieces = QList<std::pair<int, int>>;

namespace {
// The digest is taken from the same text that fileDigest writes to disk. The first record carries
// a create body and the second a null one, so the tests can tell the two kinds apart.
SendJournal::Batch twoRecords()
{
    SendJournal::Batch batch;
    batch.filePath = "/exports/upload.dat";
    batch.digest = SendJournal::digestOf("line a\nline b\n");
    batch.pieceSize = 1;
    batch.startedAt = "2024-03-05T10:00:00.000Z";
    batch.records = {{"a", "fa", Json{{"OperationNumber", "20"}}}, {"b", "fb", Json()}};
    return batch;
}

// Replaces whatever the file held. The file is closed when the function returns, so the bytes can
// be read back right away.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

// The journal of an unfinished send: what a later run reads back of it.
class TestSendJournal : public QObject
{
    Q_OBJECT
private slots:
    void keepsTheBatchAndEachStepAcrossInstances();
    void isPerKindAndOwner();
    void progressOfAnotherBatchIsIgnored();
    void damagedJournalIsReportedNotDropped_data();
    void damagedJournalIsReportedNotDropped();
    void leftoversOfFinishedBatchesAgeOut();
    void finishLeavesNoBatch();
    void pieces_data();
    void pieces();
    void fileDigest();
};

void TestSendJournal::keepsTheBatchAndEachStepAcrossInstances()
{
    QTemporaryDir dir;
    {
        SendJournal journal("times", "user|company", dir.path());
        QVERIFY(!journal.batch());
        // begin, save and finish return an error text, so an empty string means success.
        QCOMPARE(journal.begin(twoRecords()), QString());
        // Fields not named here keep their defaults, which the last two checks of this test read
        // back as 0 and false.
        QCOMPARE(journal.save({.fileCommitted = true, .createdPieces = 1, .createUnknown = true}), QString());
    }
    // As a restarted program finds it.
    const SendJournal journal("times", "user|company", dir.path());
    const auto batch = journal.batch();
    QVERIFY(batch);
    QCOMPARE(batch->filePath, QString("/exports/upload.dat"));
    QCOMPARE(batch->digest, twoRecords().digest);
    QCOMPARE(batch->pieceSize, 1);
    QCOMPARE(batch->records.size(), 2);
    QCOMPARE(batch->records[0].id, QString("a"));
    QCOMPARE(batch->records[0].fingerprint, QString("fa"));
    QCOMPARE(batch->records[0].create, (Json{{"OperationNumber", "20"}}));
    QVERIFY(batch->records[1].create.is_null());
    // The result lists positions, not ids: record 0 has a create body, and record 1 has null and
    // is left out.
    QCOMPARE(SendJournal::creatingRecords(*batch), QList<int>{0});
    const SendJournal::Progress progress = journal.progress();
    QVERIFY(progress.fileCommitted);
    QCOMPARE(progress.createdPieces, 1);
    QVERIFY(progress.createUnknown);
    QCOMPARE(progress.markedPieces, 0);
    QVERIFY(!progress.markUnknown);
}

void TestSendJournal::isPerKindAndOwner()
{
    QTemporaryDir dir;
    SendJournal times("times", "u1|c1", dir.path());
    QCOMPARE(times.begin(twoRecords()), QString());
    // Each of these three differs from the first journal in one part: the kind, the user or the
    // company. The fourth matches in all of them and finds the batch.
    QVERIFY(!SendJournal("stocks", "u1|c1", dir.path()).batch());
    QVERIFY(!SendJournal("times", "u2|c1", dir.path()).batch());
    QVERIFY(!SendJournal("times", "u1|c2", dir.path()).batch());
    QVERIFY(SendJournal("times", "u1|c1", dir.path()).batch());
    // The owner's ids stay out of the file names.
    QVERIFY(!times.batchPath().contains("u1"));
}

// A batch begun after a progress file was left behind (stopped between the two
// writes) starts at its beginning, not at the other batch's steps.
void TestSendJournal::progressOfAnotherBatchIsIgnored()
{
    QTemporaryDir dir;
    SendJournal journal("times", "o", dir.path());
    QCOMPARE(journal.begin(twoRecords()), QString());
    QCOMPARE(journal.save({.fileCommitted = true, .createdPieces = 2, .markedPieces = 1}), QString());
    const QString oldProgress = journal.progressPath() + ".old";
    // Keeps a copy of the first batch's progress, because finish removes the original.
    QVERIFY(QFile::copy(journal.progressPath(), oldProgress));
    QCOMPARE(journal.finish(), QString());
    // The content is the same as in the first batch, so the journal has to tell the two apart by
    // something other than their records, digest or start time.
    QCOMPARE(journal.begin(twoRecords()), QString());
    // begin has written a progress file of its own, and QFile::rename does not overwrite an
    // existing file.
    QVERIFY(QFile::remove(journal.progressPath()));
    QVERIFY(QFile::rename(oldProgress, journal.progressPath()));

    const SendJournal again("times", "o", dir.path());
    QVERIFY(again.batch());
    QVERIFY(!again.progress().fileCommitted);
    QCOMPARE(again.progress().createdPieces, 0);
}

void TestSendJournal::damagedJournalIsReportedNotDropped_data()
{
    QTest::addColumn<QString>("damaged"); // "batch", "progress" or "progress of no batch"
    QTest::addColumn<bool>("blocks");
    QTest::newRow("batch") << "batch" << true;
    QTest::newRow("progress") << "progress" << true;
    // Left behind by a finish stopped between its two removals: it belongs to nothing.
    QTest::newRow("progress of no batch") << "progress of no batch" << false;
}

void TestSendJournal::damagedJournalIsReportedNotDropped()
{
    QFETCH(QString, damaged);
    QFETCH(bool, blocks);
    QTemporaryDir dir;
    SendJournal journal("times", "o", dir.path());
    QCOMPARE(journal.begin(twoRecords()), QString());
    QVERIFY(!journal.damaged());
    // With the batch gone, the damaged progress file has nothing to block, so damaged() must
    // answer false.
    if (damaged == "progress of no batch")
        QVERIFY(QFile::remove(journal.batchPath()));
    const QString path = damaged == "batch" ? journal.batchPath() : journal.progressPath();
    // JSON cut off in the middle, as an interrupted write might leave it.
    writeFile(path, "{\"records\": [");
    QCOMPARE(journal.damaged(), blocks);
    // The path is given only when the damage blocks, and it names the file at fault.
    QCOMPARE(journal.damagedPath(), blocks ? path : QString());
    if (damaged == "batch")
        QVERIFY(!journal.batch());
    // Asking about the damage must not remove the file.
    QVERIFY(QFile::exists(path));
}

// What finished batches leave behind goes once it is old; an unfinished batch stays
// however old it is, and so does a file that is not the journal's.
void TestSendJournal::leftoversOfFinishedBatchesAgeOut()
{
    QTemporaryDir dir;
    SendJournal unfinished("times", "a", dir.path());
    QCOMPARE(unfinished.begin(twoRecords()), QString());
    // No batch is begun for "b" or "c"; the journals just supply the paths, which makes their
    // progress files orphans.
    const SendJournal other("stocks", "b", dir.path());
    const QString orphanOld = other.progressPath();
    const QString orphanNew = SendJournal("stocks", "c", dir.path()).progressPath();
    // A journal path with a dot and six characters added, like the names QTemporaryFile makes.
    const QString tempOld = unfinished.batchPath() + ".Ab3dEf";
    const QString tempNew = unfinished.progressPath() + ".xY9zQw";
    const QString foreign = dir.filePath("notes.txt");
    for (const QString &path : {orphanOld, orphanNew, tempOld, tempNew, foreign})
        writeFile(path, "{}");

    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto age = [](const QString &path, const QDateTime &when) {
        QFile file(path);
        // Setting the time needs an open file, and ReadWrite keeps the content where WriteOnly
        // would empty it.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
    };
    // The limit used below is 7 days, so files aged 8 days are past it and those aged 6 days are
    // not.
    const QDateTime old = now.addDays(-8);
    for (const QString &path : {unfinished.batchPath(), unfinished.progressPath(), orphanOld, tempOld, foreign})
        age(path, old);
    age(orphanNew, now.addDays(-6));
    age(tempNew, now.addDays(-6));

    // The two are orphanOld and tempOld. Of the other files just as old, the batch and its
    // progress stay because the batch is unfinished, and notes.txt stays because it is not a
    // journal file. A temporary file goes by its age even when it lies beside an unfinished batch.
    QCOMPARE(SendJournal::removeLeftovers(dir.path(), 7, now), 2);
    QVERIFY(!QFile::exists(orphanOld));
    QVERIFY(!QFile::exists(tempOld));
    for (const QString &path : {orphanNew, tempNew, foreign})
        QVERIFY2(QFile::exists(path), qPrintable(path));
    const SendJournal again("times", "a", dir.path());
    QVERIFY(again.batch());
    QVERIFY(QFile::exists(again.progressPath()));
    // A folder not made yet holds nothing to remove.
    QCOMPARE(SendJournal::removeLeftovers(dir.filePath("none"), 7, now), 0);
}

void TestSendJournal::finishLeavesNoBatch()
{
    QTemporaryDir dir;
    SendJournal journal("stocks", "o", dir.path());
    QCOMPARE(journal.begin(twoRecords()), QString());
    QCOMPARE(journal.finish(), QString());
    QVERIFY(!QFile::exists(journal.batchPath()));
    QVERIFY(!QFile::exists(journal.progressPath()));
    QVERIFY(!SendJournal("stocks", "o", dir.path()).batch());
    // A journal that cannot be written says why.
    writeFile(dir.filePath("blocker"), "x");
    // The parent here is a plain file, so the journal's folder cannot be made and begin has to
    // fail. The error must mention the path, so that a user can find the cause.
    SendJournal blocked("stocks", "o", dir.filePath("blocker/journal"));
    QVERIFY(blocked.begin(twoRecords()).contains("blocker"));
}

void TestSendJournal::pieces_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("size");
    QTest::addColumn<Pieces>("expected");
    QTest::newRow("none") << 0 << 250 << Pieces{};
    QTest::newRow("one short piece") << 3 << 250 << Pieces{{0, 3}};
    // A pair is a start and an end that is not included. 500 records in pieces of 250 give exactly
    // two, with no empty third.
    QTest::newRow("exact pieces") << 500 << 250 << Pieces{{0, 250}, {250, 500}};
    // The last end is capped at the count, so record 500 gets a piece of its own, from 500 to 501.
    QTest::newRow("a short last piece") << 501 << 250 << Pieces{{0, 250}, {250, 500}, {500, 501}};
}

void TestSendJournal::pieces()
{
    QFETCH(int, count);
    QFETCH(int, size);
    QFETCH(Pieces, expected);
    QCOMPARE(SendJournal::pieces(count, size), expected);
}

void TestSendJournal::fileDigest()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("upload.dat");
    // The file does not exist yet, and that gives an empty digest and not an error.
    QVERIFY(SendJournal::digestOfFile(path).isEmpty());
    writeFile(path, "line a\nline b\n");
    // Reading the bytes from disk must give the same digest as digestOf on the same text, or an
    // unchanged file would look changed.
    QCOMPARE(SendJournal::digestOfFile(path), twoRecords().digest);
    writeFile(path, "line a\n");
    QVERIFY(SendJournal::digestOfFile(path) != twoRecords().digest);
}

QTEST_MAIN(TestSendJournal)
#include "tst_send_journal.moc"
