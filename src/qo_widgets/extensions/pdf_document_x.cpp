/*
 * Fixes the extension to pdf and leaves folder choice and writing to TFileSaver, with no
 * suspension point in between.
 */
#include "qo_widgets/extensions/pdf_document_x.h"

#include "qo_widgets/helpers/files/t_file_saver.h"

namespace PdfDocumentX {

QCoro::Task<QString> download(QByteArray document, QString fileName, QString folder)
{
    co_return TFileSaver::saveToDownloads(document, fileName, QStringLiteral("pdf"), folder);
}

} // namespace PdfDocumentX
