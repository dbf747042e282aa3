#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct WorkOrderTempTimeViewModel;

// The "upload.dat" line of one processing time: ten fixed-width fields run together,
// 58 characters unless a work-order number, user number or hours text is longer.
namespace WorkOrderTempTimeDatFormat {

// Without the line feed. Throws std::invalid_argument for an end time that is not
// ISO 8601.
QString toDatString(const WorkOrderTempTimeViewModel &row);

// The whole file as written: UTF-8, every row's line followed by a line feed. Throws
// std::length_error when a line does not have the length its fields fix, so no file
// with a shifted field is written.
QByteArray toDatFile(const QList<WorkOrderTempTimeViewModel> &rows);

} // namespace WorkOrderTempTimeDatFormat
