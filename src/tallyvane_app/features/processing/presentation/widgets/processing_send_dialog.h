#pragma once

#include "core/utils/dat_download_location_service.h"
#include "qo_widgets/base/view_context.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>

// The "Confirm send" dialog of both processing screens: the marked rows, the export
// folder with Browse, Cancel and Send. Send keeps the dialog open and busy while the
// flow runs; it closes when the flow ends, whose toasts tell the outcome.
class ProcessingSendDialog
{
public:
    struct Batch
    {
        QStringList headings;
        QList<QStringList> rows;
        // The folder shown is this kind's, read from the store as the dialog opens.
        DatDownloadType type = DatDownloadType::times;
        std::function<QCoro::Task<bool>()> send;
    };

    // True when Send was pressed and the flow answered true; false otherwise.
    static QCoro::Task<bool> show(ViewContext context, Batch batch);

    static constexpr int tableMaxHeight = 420;
};
