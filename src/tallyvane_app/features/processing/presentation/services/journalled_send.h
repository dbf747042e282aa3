#pragma once

#include "features/processing/presentation/services/send_journal.h"
#include "qo_widgets/base/view_context.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// What both send flows do with their journal once the file is written: the marks in
// journalled pieces, and the finishing of a batch an earlier send left unfinished.
// A flow hands it the read of its unfiltered Active list and its marks call; what
// comes before the marks (the times flow's work-order times) stays the flow's own.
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
        QString fileName; // "upload.dat", "upload_stock.dat"
        // What a send of this kind leaves on the service beside its marks, written again
        // when a damaged journal is removed by hand (empty for none).
        QString writtenAgain;
        ActiveRead activeRead;
        MarksCall marks;
        Log log;
    };

    explicit JournalledSend(Flow flow);

    void setEditedQuestion(EditedQuestion question) { m_editedQuestion = std::move(question); }

    // Before a send: leftovers of finished batches are aged out, and a journal that
    // cannot be read blocks sending (false, after telling the user what to do).
    bool ready(const SendJournal &journal, const ViewContext &context) const;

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

    // The unfinished batch of the journal, if any, finished as resume does; a failure
    // to read the records' state is told. True when one was finished now.
    QCoro::Task<bool> finishUnfinished(SendJournal &journal, RunRest runRest, FinishedNow finishedNow,
                                       ViewContext context) const;

    // Days a leftover of a finished batch stays in the journal's folder.
    static constexpr int leftoverDays = 7;

private:
    Flow m_flow;
    EditedQuestion m_editedQuestion;
};
