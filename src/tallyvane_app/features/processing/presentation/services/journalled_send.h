#pragma once

#include "core/utils/dat_download_location_service.h"
#include "features/processing/presentation/services/send_journal.h"
#include "qo_widgets/base/view_context.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// What both send flows do with their journal and their file: the file written with
// the journal begun right before it, the marks in journalled pieces, and the finishing
// of a batch an earlier send left unfinished. A flow hands it the read of its
// unfiltered Active list and its marks call; what it sends beside the marks (the times
// flow's work-order times) stays the flow's own.
class JournalledSend
{
public:
    // The ids of the records on the unfiltered Active list, with their fingerprints;
    // throws when it cannot be read.
    using ActiveRead = std::function<QCoro::Task<QHash<QString, QString>>(ViewContext context)>;
    // Marks the records sent: true when the service took them; may throw.
    using MarksCall = std::function<QCoro::Task<bool>(QStringList ids, ViewContext context)>;
    // Asked when records of an unfinished send were edited after their lines were
    // written: true finishes them as written, false leaves them out, nothing stops.
    using EditedQuestion =
        std::function<QCoro::Task<std::optional<bool>>(int count, QString path, ViewContext context)>;
    // A failure worth a log line: what failed and why.
    using Log = std::function<void(const QString &what, const QString &why)>;
    // The log line of a file written whole at path.
    using SavedLog = std::function<void(const QString &path)>;

    // What a run of a journalled batch did.
    struct Run
    {
        int created = 0;
        int marked = 0;
        bool finished = false; // every mark confirmed, the journal gone
        bool unknown = false; // a lost answer whose effect could not be read back
        bool createFailed = false; // a piece of creations the service did not make
    };
    // Runs what is left of a batch for the pending records (the flow's own steps, then
    // markPieces).
    using RunRest = std::function<QCoro::Task<Run>(SendJournal &journal, const SendJournal::Batch &batch,
                                                   SendJournal::Progress progress, QSet<QString> pending,
                                                   ViewContext context)>;
    // The "Finished now: ..." part of the finishing toast.
    using FinishedNow = std::function<QString(const Run &run)>;

    struct Flow
    {
        DatDownloadType kind; // the file and its folder
        // What a send of this kind leaves on the service beside its marks, written again
        // when a damaged journal is removed by hand (empty for none).
        QString writtenAgain;
        ActiveRead activeRead;
        MarksCall marks;
        Log log;
        SavedLog saved;
    };

    explicit JournalledSend(Flow flow);

    void setEditedQuestion(EditedQuestion question) { m_editedQuestion = std::move(question); }

    // Before a send: leftovers of finished batches are aged out, and a journal that
    // cannot be read blocks sending (false, after telling the user what to do).
    bool ready(const SendJournal &journal, const ViewContext &context) const;

    // Writes the file's lines in the kind's folder and answers its path,
    // after the "Export complete" toast. With `journalled` the journal begins right
    // before the file and records its commit after it. Nothing when there is no file
    // (no folder chosen, or a write the writer reported), the batch dropped. Passes on
    // what the write or the journal throws, the batch dropped unless its file is whole.
    // The batch takes the lines' digest.
    QCoro::Task<std::optional<QString>> writeFile(SendJournal &journal, SendJournal::Batch &batch, bool journalled,
                                                  QByteArray lines, ViewContext context) const;

    // The marks from the progress's next piece on, each piece journalled; a lost answer
    // is read back through the Active list. Once every mark is confirmed the batch
    // leaves the journal and the run is finished.
    QCoro::Task<Run> markPieces(SendJournal &journal, const SendJournal::Batch &batch,
                                SendJournal::Progress progress, QSet<QString> pending, Run run,
                                ViewContext context) const;

    // Finishes a batch an earlier send left: reads its records' state first, asks about
    // records edited since, runs the rest and tells the user in one toast. Nothing when
    // the batch never reached its file (it is dropped); else whether it was finished now.
    QCoro::Task<std::optional<bool>> resume(SendJournal &journal, SendJournal::Batch batch, RunRest runRest,
                                            FinishedNow finishedNow, ViewContext context) const;

    // The journal's unfinished batch, if any, resumed at the start of a send: nothing
    // when there is none or it never reached its file, so the send goes on afresh.
    QCoro::Task<std::optional<bool>> resumeUnfinished(SendJournal &journal, RunRest runRest,
                                                      FinishedNow finishedNow, ViewContext context) const;

    // The unfinished batch of the journal, if any, finished as resume does; a failure
    // to read the records' state is told. True when one was finished now.
    QCoro::Task<bool> finishUnfinished(SendJournal &journal, RunRest runRest, FinishedNow finishedNow,
                                       ViewContext context) const;

    // Leaves out the rows another workstation sent meanwhile (gone from the unfiltered
    // Active list) and says how many; the rest keep their order.
    template<typename Row, typename IdOf>
    static void leaveOutSentElsewhere(QList<Row> &rows, const QHash<QString, QString> &active, IdOf idOf,
                                      const ViewContext &context)
    {
        const qsizetype before = rows.size();
        rows.removeIf([&active, &idOf](const Row &row) { return !active.contains(idOf(row)); });
        if (rows.size() != before)
            reportSentElsewhere(before - rows.size(), context);
    }
    // The records' ids in line order.
    static QStringList idsOf(const SendJournal::Batch &batch);
    // After a journalled file and a failure: the file is whole and is imported once, the
    // next Send only finishes the rest.
    static QString usableFileNote(const QString &path);
    // A lost answer whose effect could not be read back, after the file at path.
    static void reportOutcomeUnknown(const QString &path, const ViewContext &context);

    // Days a leftover of a finished batch stays in the journal's folder.
    static constexpr int leftoverDays = 7;

private:
    static void reportSentElsewhere(qsizetype count, const ViewContext &context);

    Flow m_flow;
    EditedQuestion m_editedQuestion;
};
