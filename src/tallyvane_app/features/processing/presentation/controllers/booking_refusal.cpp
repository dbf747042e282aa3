/*
 * Turns a list of booking problems into log warnings and one toast. The log loop runs over the
 * whole list, while the toast gets the shortened text, so its length stays bounded however many
 * problems there are.
 */
#include "features/processing/presentation/controllers/booking_refusal.h"

#include "core/utils/toast_sink.h"
#include "features/processing/processing_logging.h"

namespace BookingRefusal {

namespace {
// More would not fit a toast; the log has every one.
constexpr qsizetype shown = 5;
} // namespace

QString text(const QList<BookingProblem> &problems)
{
    // The count is filled in before any record text is appended, so a "%1" inside a record stays
    // as it is.
    QString text = QStringLiteral("Nothing was written or marked sent: %1 record(s) cannot be booked as they "
                                  "stand. Correct them, or untick them, and send again.")
                       .arg(problems.size());
    for (qsizetype i = 0; i < problems.size() && i < shown; ++i)
        text += QLatin1Char('\n') + problems[i].record + QStringLiteral(": ") + problems[i].problem
                + QLatin1Char('.');
    // With 8 problems, five are listed and this adds "…and 3 more"; with exactly 5 it adds
    // nothing.
    if (problems.size() > shown)
        text += QStringLiteral("\n…and %1 more (all are in the log).").arg(problems.size() - shown);
    return text;
}

void report(const ViewContext &context, const QList<BookingProblem> &problems)
{
    // Without noquote(), QDebug would put the text in quotes and escape its special characters.
    for (const BookingProblem &problem : problems)
        qCWarning(lcProcessing).noquote()
            << "Send refused:" << problem.record + QStringLiteral(": ") + problem.problem;
    ToastSink::error(context, text(problems), QStringLiteral("Send refused"));
}

} // namespace BookingRefusal
