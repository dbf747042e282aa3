#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

// Saving a written PDF document.
namespace PdfDocumentX {
// Saves the document's bytes into the downloads folder as fileName.pdf (never over an
// existing file); the saved path, or an empty text when nothing was written.
QCoro::Task<QString> download(QByteArray document, QString fileName, QString folder = QString());
} // namespace PdfDocumentX
