/*
 * Writes a batch of records to an export file, marks them sent on the service in pieces, and keeps
 * a journal on disk from which a broken-off send can be finished. A new send passes ready, then
 * writeFile, then markPieces; an old one enters by resumeUnfinished or finishUnfinished, which
 * both go through resume. There the Active list decides what is still to do, and the caller's
 * runRest does it. The journal is the state these steps share: it begins before the file, records
 * each step done and ends when nothing is left to finish. What differs between kinds of send comes
 * in through the callbacks of the flow.
 */
#include "features/processing/presentation/services/journalled_send.h"

#include "core/utils/text_file_writer.h"
#include "core/utils/toast_sink.h"
#include "features/processing/presentation/export/export_file_writer.h"

#include <QFile>

#include <stdexcept>

namespace {
// The part after the last slash. An empty path gives an empty name, for which resume falls back on
// the file name of the kind.
QString fileName(const QString &path)
{
    return path.section(QLatin1Char('/'), -1);
}

// A damaged journal blocks sending: which of its records went out cannot be known,
// and finishing or dropping it on a guess would lose or double bookings.
bool reportDamaged(const SendJournal &journal, const JournalledSend::Flow &flow, const ViewContext &context)
{
    const QString path = journal.damagedPath();
    if (path.isEmpty())
        return false;
    // Both files go: a batch kept without its progress would be finished from its
    // first step, creating again what was created.
    QStringList files;
    // Either file may be missing, so the message names just those the user can find and delete.
    for (const QString &file : {journal.batchPath(), journal.progressPath()}) {
        if (QFile::exists(file))
            files.append(file);
    }
    // One arg call with all four values fills the places in a single pass, so a percent sign in a
    // path is not taken for a placeholder.
    ToastSink::error(context,
                     QStringLiteral("The record of the last send cannot be read (%1), so that send cannot be "
                                    "finished. Nothing was sent. Check on the Sent tab which of its records were "
                                    "marked sent and whether the last %2 was imported, then delete %3 and press "
                                    "Send again: the marked records still on the Active tab are written again%4.")
                         .arg(path, DatDownloadLocationService::fileName(flow.kind),
                              files.join(QStringLiteral(" and ")), flow.writtenAgain),
                     QStringLiteral("Send failed"));
    return true;
}
} // namespace

JournalledSend::JournalledSend(Flow flow) : m_flow(std::move(flow)) {}

// False means the user has already been told why, and the caller must not begin a send over the
// damaged journal.
bool JournalledSend::ready(const SendJournal &journal, const ViewContext &context) const
{
    SendJournal::removeLeftovers(journal.folder(), leftoverDays);
    return !reportDamaged(journal, m_flow, context);
}

// Gives the path of the written file, or nothing when the writer came back without one; a failed
// write or journal step throws. The journal and batch are held by reference across the wait, so
// the caller must keep both alive until the task ends. The batch gets its digest here and, when
// journalled, its path.
QCoro::Task<std::optional<QString>> JournalledSend::writeFile(SendJournal &journal, SendJournal::Batch &batch,
                                                              bool journalled, QByteArray lines,
                                                              ViewContext context) const
{
    // The digest is of the very bytes the file gets.
    batch.digest = SendJournal::digestOf(lines);
    // The journal begins once the path is known, right before the file.
    const ExportFileWriter::FileWrite write = [&journal, &batch, journalled, &lines](const QString &path) {
        if (journalled) {
            // Set before begin, so that the stored batch names the file whose digest resume will
            // compare.
            batch.filePath = path;
            // An error text stops here, before any byte is written: a journalled send gets no file
            // without a record of it. A stop after begin but before the bytes leaves a digest that
            // does not match, and resume drops that batch.
            if (const QString error = journal.begin(batch); !error.isEmpty())
                return QStringLiteral("the send could not be recorded: ") + error;
        }
        return TextFileWriter::writeBytes(path, lines);
    };
    // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
    auto writing = ExportFileWriter::write(m_flow.kind, write, context);
    std::optional<QString> path;
    try {
        path = co_await writing;
    } catch (const std::exception &) {
        // A file that never became whole takes its batch with it.
        if (journalled && SendJournal::digestOfFile(batch.filePath) != batch.digest)
            journal.finish();
        // When the bytes on disk do match, the journal is still there at this point, and a later
        // resume can finish the send from the whole file.
        throw;
    }
    // No path means no file to finish from, so a batch that was begun must not stay behind as an
    // unfinished send.
    if (!path) {
        if (journalled)
            journal.finish();
        co_return std::nullopt;
    }
    m_flow.saved(*path);
    if (journalled) {
        // If this save fails the file is whole but not noted as such. The batch stays in the
        // journal, and resume finds the file by its digest.
        SendJournal::Progress progress;
        progress.fileCommitted = true;
        if (const QString error = journal.save(progress); !error.isEmpty())
            throw std::runtime_error(error.toStdString());
    }
    ToastSink::success(context,
                       QStringLiteral("Saved ") + DatDownloadLocationService::fileName(m_flow.kind)
                           + QStringLiteral(" with ") + QString::number(batch.records.size())
                           + QStringLiteral(" record(s) to ") + *path + QLatin1Char('.'),
                       QStringLiteral("Export complete"));
    co_return path;
}

// Marks the pending records piece by piece, from the first piece the journal does not count as
// done. The run comes in with the caller's counts and is added to. It goes back finished, unknown
// when the outcome could not be read, or neither when records remain unmarked.
QCoro::Task<JournalledSend::Run> JournalledSend::markPieces(SendJournal &journal, const SendJournal::Batch &batch,
                                                            SendJournal::Progress progress, QSet<QString> pending,
                                                            Run run, ViewContext context) const
{
    const auto record = [&journal, &progress] {
        if (const QString error = journal.save(progress); !error.isEmpty())
            throw std::runtime_error(error.toStdString());
    };
    const auto pieces = SendJournal::pieces(int(batch.records.size()), batch.pieceSize);
    // Each pair is a start and an end that is not included. With pairs 0-4, 4-8 and 8-10 and
    // markedPieces at 1, work starts at record 4.
    for (int p = progress.markedPieces; p < pieces.size(); ++p) {
        QStringList ids;
        for (int i = pieces[p].first; i < pieces[p].second; ++i) {
            if (pending.contains(batch.records[i].id))
                ids.append(batch.records[i].id);
        }
        // A piece with nothing pending makes no call, yet still counts as marked below.
        if (!ids.isEmpty()) {
            bool ok = false;
            try {
                auto marking = m_flow.marks(ids, context);
                ok = co_await marking;
            } catch (const std::exception &error) {
                // Not thrown on: the service may have marked the records although its answer was
                // lost, so the Active list is asked next.
                m_flow.log(QStringLiteral("Marking records sent failed"), QString::fromUtf8(error.what()));
            }
            if (!ok) {
                // Saved before the list is read, so a stop in between leaves the doubt on record.
                progress.markUnknown = true;
                record();
                // Marked records leave the Active list: what is still there is not marked.
                std::optional<QHash<QString, QString>> active;
                try {
                    auto reading = m_flow.activeRead(context);
                    active = co_await reading;
                } catch (const std::exception &) {
                    active.reset();
                }
                if (!active) {
                    run.unknown = true;
                    co_return run;
                }
                // Of 5 ids with 2 still active, 3 count as marked and the run ends unfinished.
                // With none left the marking did go through, and the loop goes on as after a good
                // answer.
                int left = 0;
                for (const QString &id : std::as_const(ids))
                    left += active->contains(id) ? 1 : 0;
                run.marked += int(ids.size()) - left;
                if (left > 0)
                    co_return run;
            } else {
                run.marked += int(ids.size());
            }
        }
        // Counted after the marking, not before: a stop in between repeats the piece, where resume
        // no longer has the marked records pending, while the other order would skip records never
        // marked.
        progress.markedPieces = p + 1;
        progress.markUnknown = false;
        record();
    }
    // All pieces are through by now, so a journal that cannot be removed is logged and does not
    // turn the send into a failure.
    if (const QString error = journal.finish(); !error.isEmpty())
        m_flow.log(QStringLiteral("The send journal stays"), error);
    run.finished = true;
    co_return run;
}

// True when the send is finished and false when it stays open. Nothing means its file was never
// whole and the batch was dropped, so a new send may start. A failed read of the Active list or a
// failed save throws to the caller.
QCoro::Task<std::optional<bool>> JournalledSend::resume(SendJournal &journal, SendJournal::Batch batch,
                                                        RunRest runRest, FinishedNow finishedNow,
                                                        ViewContext context) const
{
    SendJournal::Progress progress = journal.progress();
    const QString written = fileName(batch.filePath);
    const QString file = written.isEmpty() ? DatDownloadLocationService::fileName(m_flow.kind) : written;
    if (!progress.fileCommitted) {
        // Stopped while the file was written: it is whole when its bytes are the batch's.
        if (SendJournal::digestOfFile(batch.filePath) != batch.digest) {
            journal.finish();
            co_return std::nullopt;
        }
        progress.fileCommitted = true;
        if (const QString error = journal.save(progress); !error.isEmpty())
            throw std::runtime_error(error.toStdString());
    }

    auto reading = m_flow.activeRead(context);
    // Maps the id of each active record to its present fingerprint. A failure here leaves before
    // anything more is marked.
    const QHash<QString, QString> active = co_await reading;
    QSet<QString> pending;
    int edited = 0;
    for (const SendJournal::Record &entry : std::as_const(batch.records)) {
        const auto it = active.find(entry.id);
        if (it == active.end())
            continue; // marked or gone: nothing is left to do for it
        pending.insert(entry.id);
        // An edited record counts as pending too, until the user chooses to leave it out.
        if (*it != entry.fingerprint)
            ++edited;
    }
    // Taken before edited records are removed, so the message tells how the send was found. Of 10
    // records with 4 active, open is 4 and done is 6, even if one edited record then leaves
    // pending with 3.
    const int open = int(pending.size());
    const int done = int(batch.records.size()) - open;
    QString left;
    if (edited > 0) {
        std::optional<bool> finishEdited;
        if (m_editedQuestion) {
            auto asking = m_editedQuestion(edited, batch.filePath, context);
            finishEdited = co_await asking;
        }
        // No question set and a question closed unanswered end alike: nothing is marked and the
        // journal stays for a later try.
        if (!finishEdited) {
            ToastSink::warning(
                context,
                QStringLiteral("The last send is not finished: %1 of its record(s) were edited after "
                               "their lines were written to %2.")
                    .arg(edited)
                    .arg(batch.filePath),
                QStringLiteral("Last send not finished"));
            co_return false;
        }
        if (!*finishEdited) {
            for (const SendJournal::Record &entry : std::as_const(batch.records)) {
                const auto it = active.find(entry.id);
                if (it != active.end() && *it != entry.fingerprint)
                    pending.remove(entry.id);
            }
            left = QStringLiteral(" %1 edited record(s) were left out and stay unsent.").arg(edited);
        }
    }

    auto running = runRest(journal, batch, progress, pending, context);
    const Run run = co_await running;
    const QString text = QStringLiteral("The last send to %1 had left %2 of its %3 record(s) unfinished; %4 were "
                                        "already done on the service. Finished now: ")
                             .arg(batch.filePath)
                             .arg(open)
                             .arg(batch.records.size())
                             .arg(done)
                         + finishedNow(run) + left;
    if (run.finished) {
        ToastSink::success(context, text, QStringLiteral("Last send finished"));
    } else if (run.unknown) {
        ToastSink::error(context,
                         text
                             + QStringLiteral(" The service's answer was lost and its outcome is unknown; the "
                                              "next Send finishes it without writing %1 again.")
                                   .arg(file),
                         QStringLiteral("Outcome unknown"));
    } else {
        ToastSink::error(
            context,
            text
                + QStringLiteral(" The rest failed; the next Send finishes it without writing %1 again.")
                      .arg(file),
            QStringLiteral("Last send not finished"));
    }
    co_return run.finished;
}

// Unlike finishUnfinished, lets exceptions through and keeps the empty result, which here covers
// both no batch and a dropped one: in either case nothing old stands before a new send.
QCoro::Task<std::optional<bool>> JournalledSend::resumeUnfinished(SendJournal &journal, RunRest runRest,
                                                                  FinishedNow finishedNow,
                                                                  ViewContext context) const
{
    std::optional<SendJournal::Batch> batch = journal.batch();
    if (!batch)
        co_return std::nullopt;
    auto resuming = resume(journal, std::move(*batch), std::move(runRest), std::move(finishedNow), context);
    co_return co_await resuming;
}

// Catches what resume throws and reports it. False covers a damaged journal, no batch, a dropped
// batch, a send still open and an error alike.
QCoro::Task<bool> JournalledSend::finishUnfinished(SendJournal &journal, RunRest runRest, FinishedNow finishedNow,
                                                   ViewContext context) const
{
    if (reportDamaged(journal, m_flow, context))
        co_return false;
    std::optional<SendJournal::Batch> batch = journal.batch();
    if (!batch)
        co_return false;
    try {
        auto resuming = resume(journal, std::move(*batch), std::move(runRest), std::move(finishedNow), context);
        const std::optional<bool> resumed = co_await resuming;
        co_return resumed.value_or(false);
    } catch (const std::exception &error) {
        m_flow.log(QStringLiteral("Error finishing the last send"), QString::fromUtf8(error.what()));
    }
    // Reached only after an exception, since the try block otherwise returns.
    ToastSink::error(context,
                     QStringLiteral("The last send to %1 is not finished: the state of its records could not be "
                                    "read. The next Send tries again.")
                         .arg(DatDownloadLocationService::fileName(m_flow.kind)),
                     QStringLiteral("Last send not finished"));
    co_return false;
}

// Ids of the whole batch in its order, records already marked included.
QStringList JournalledSend::idsOf(const SendJournal::Batch &batch)
{
    QStringList ids;
    ids.reserve(batch.records.size());
    for (const SendJournal::Record &entry : batch.records)
        ids.append(entry.id);
    return ids;
}

// Begins with a space because it is to follow another sentence.
QString JournalledSend::usableFileNote(const QString &path)
{
    return QStringLiteral(" %1 is complete and is to be used; the next Send finishes this send without "
                          "writing its records again.")
        .arg(path);
}

// The text promises a complete file and a send that can be finished, so it fits only once the file
// is written and while the journal is kept.
void JournalledSend::reportOutcomeUnknown(const QString &path, const ViewContext &context)
{
    ToastSink::error(context,
                     QStringLiteral("The service's answer was lost and what it did could not be read back: "
                                    "the outcome is unknown. %1 is complete; the next Send finishes this "
                                    "send without writing its records again.")
                         .arg(path),
                     QStringLiteral("Outcome unknown"));
}

// Shows the toast for whatever count it is given, zero included; the caller decides whether there
// is something to tell.
void JournalledSend::reportSentElsewhere(qsizetype count, const ViewContext &context)
{
    ToastSink::warning(
        context,
        QStringLiteral("%1 record(s) were sent from another workstation meanwhile and are left out.").arg(count),
        QStringLiteral("Already sent"));
}
