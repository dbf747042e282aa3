#pragma once

#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/widgets/image/t_image.h"
#include "qo_widgets/widgets/pdf/t_pdf_table.h"

#include <QCoroTask>
#include <QHash>
#include <QImage>

#include <optional>

// Pictures in exported cells: a cell control that is a TImage becomes a picture cell.
// Pictures are fetched once per address or asset before the table is laid out; a
// network fetch gives up after `fetchTimeoutMs`, and then the asset stands in.
namespace TPdfWidgetHelper {

inline constexpr int fetchTimeoutMs = 10000;
using ImageCache = QHash<QString, QImage>;

// Fills `cache` for one image control (the address, then the fallback asset).
QCoro::Task<> cacheImage(TImageConfig image, ImageCache *cache, int timeoutMs = fetchTimeoutMs);
// A picture cell when `cell` is a TImage, else nothing (the caller writes text).
std::optional<TPdfImageCell> convert(const QWidget *cell, const TColorScheme &scheme, const ImageCache &cache);
TPdfImageCell convertImage(const TColorScheme &scheme, const TImageConfig &image, const ImageCache &cache);

} // namespace TPdfWidgetHelper
