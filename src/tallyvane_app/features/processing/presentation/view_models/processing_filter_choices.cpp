/*
 * Joins the parts that hold visible text, so "A1" and " " with " - " give just "A1".
 */
#include "features/processing/presentation/view_models/processing_filter_choices.h"

QString ProcessingFilterChoices::joined(const QStringList &parts, const QString &separator)
{
    QStringList present;
    for (const QString &part : parts)
        if (!part.trimmed().isEmpty())
            present.append(part);
    return present.join(separator);
}
