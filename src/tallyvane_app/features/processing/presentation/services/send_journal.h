#pragma once

#include "core/utils/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The on-disk record of one send that is not finished yet, so that a send broken off
// anywhere (a lost answer, an expired sign-in, the program killed) is finished by the
// next one instead of being started over: its lines are never written again and its
// work-order times never created twice. One journal per kind of file, user and
// company, in the program's own data folder. Every change goes through an atomic
// replace; the batch (large, written once) and its progress (small, rewritten after
// every step) are two files.
class SendJournal
{
public:
    struct Record
    {
        QString id;
        // The record's fields as its line was written; a record whose fields differ
        // on the service later was edited since.
        QString fingerprint;
        // The work-order time it creates (the request's JSON), null when none.
        Json create;
    };

    struct Batch
    {
        QString filePath;
        QByteArray digest; // SHA-256 of the file's bytes, hex
        QList<Record> records; // in line order
        int pieceSize = 250; // records per request of creations or marks
        QString startedAt; // ISO 8601, UTC
    };

    struct Progress
    {
        bool fileCommitted = false;
        int createdPieces = 0; // pieces of creations confirmed, in order
        bool createUnknown = false; // the next piece went out and its answer was lost
        int markedPieces = 0; // pieces of marks confirmed, in order
        bool markUnknown = false;
    };

    // kind names the file ("times", "stocks"); owner the user and company.
    SendJournal(QString kind, QString owner, QString folder = defaultFolder());

    static QString defaultFolder();
    static QByteArray digestOf(const QByteArray &bytes);
    // The digest of the file as it is on disk; empty when it cannot be read.
    static QByteArray digestOfFile(const QString &path);

    // The unfinished batch, read from disk; nothing when there is none (or it cannot
    // be read: a damaged journal is reported by the caller, never silently dropped).
    std::optional<Batch> batch() const;
    Progress progress() const;
    // True when a journal file is there but cannot be read.
    bool damaged() const { return !damagedPath().isEmpty(); }
    // The journal file that is there but cannot be read; empty when none. Progress
    // left without its batch belongs to no batch and damages nothing.
    QString damagedPath() const;

    // Each answers empty on success, else why the journal could not be written.
    QString begin(const Batch &batch);
    QString save(const Progress &progress);
    // The batch is done: both files go.
    QString finish();

    // Index ranges of the pieces of `count` items, `size` a piece.
    static QList<std::pair<int, int>> pieces(int count, int size);
    // The records that create a work-order time, in order.
    static QList<int> creatingRecords(const Batch &batch);

    QString batchPath() const;
    QString progressPath() const;
    QString folder() const { return m_folder; }

    // Removes from `folder` what finished batches left behind, untouched for more than
    // `days`: progress without its batch (stopped between the two removals) and the
    // temporary files of replaces that never ended. Unfinished batches stay. Answers
    // how many files went.
    static int removeLeftovers(const QString &folder, int days,
                               const QDateTime &now = QDateTime::currentDateTimeUtc());

private:
    QString m_folder;
    QString m_stem;
    mutable std::optional<QString> m_batchId;
};
