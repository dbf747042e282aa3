/*
 * Collects pictures for exported cells and turns an image control's settings into a picture cell.
 * Conversion only looks in the cache and loads nothing, so cacheImage must have finished for an
 * image before it is converted; otherwise the cell gets a placeholder text.
 */
#include "qo_widgets/widgets/pdf/t_pdf_widget_helper.h"

#include "qo_widgets/widgets/image/t_image_loader.h"

#include <QCoroSignal>
#include <QTimer>

#include <memory>

namespace TPdfWidgetHelper {

namespace {

// The image at `url`, or a null image after a failure or the time-out.
QCoro::Task<QImage> fetch(QString url, int timeoutMs)
{
    // An unset optional means no reply yet, while a null image inside it is a reply without a
    // picture; only the first leads to a wait.
    auto result = std::make_shared<std::optional<QImage>>();
    QTimer timer;
    timer.setSingleShot(true);
    // The reply restarts the timer at 0, so one wait serves both outcomes.
    TImageLoader::instance().load(url, &timer, [result, &timer](const QImage &image) {
        *result = image;
        timer.start(0);
    });
    // When the callback has already run inside load, there is nothing left to wait for.
    if (!*result) {
        timer.start(timeoutMs);
        co_await qCoro(&timer, &QTimer::timeout);
    }
    co_return result->value_or(QImage());
}

} // namespace

// The cache is written after the wait, so it must outlive the coroutine; the image settings are
// copied in for the same reason.
QCoro::Task<> cacheImage(TImageConfig image, ImageCache *cache, int timeoutMs)
{
    try {
        const QString url = image.url.value_or(QString());
        if (!url.isEmpty() && !cache->contains(url)) {
            auto fetching = fetch(url, timeoutMs);
            const QImage picture = co_await fetching;
            if (!picture.isNull())
                cache->insert(url, picture);
        }
        if (!image.fallbackAsset.isEmpty() && !cache->contains(image.fallbackAsset)) {
            const QImage asset = TImage::loadAsset(image.fallbackAsset);
            if (!asset.isNull())
                cache->insert(image.fallbackAsset, asset);
        }
    } catch (...) {
        // A picture that cannot be had leaves its placeholder.
    }
}

std::optional<TPdfImageCell> convert(const QWidget *cell, const TColorScheme &scheme, const ImageCache &cache)
{
    if (const auto *image = qobject_cast<const TImage *>(cell))
        return convertImage(scheme, image->config(), cache);
    return std::nullopt;
}

TPdfImageCell convertImage(const TColorScheme &scheme, const TImageConfig &image, const ImageCache &cache)
{
    TPdfImageCell out;
    // Sizes are halved: a control 48 wide gives a picture 24 points wide. The corner radius below
    // is halved too, which keeps the shape's proportions.
    out.width = image.size / 2;
    out.height = image.size / 2;
    const QString url = image.url.value_or(QString());
    // The address's picture comes first and fills the shape; the fallback asset is fitted whole
    // inside it.
    if (!url.isEmpty() && !cache.value(url).isNull()) {
        out.picture = cache.value(url);
        out.cover = true;
    } else if (!cache.value(image.fallbackAsset).isNull()) {
        out.picture = cache.value(image.fallbackAsset);
        out.cover = false;
    }
    out.background = image.backgroundColor.value_or(
        scheme.surfaceContainerLow.isValid() ? scheme.surfaceContainerLow : scheme.surface);
    out.circle = image.shape.circle;
    out.radius = image.shape.circle ? 0 : image.shape.radius / 2;
    if (out.picture.isNull())
        out.placeholder = url.isEmpty() ? QStringLiteral("NO URL") : QStringLiteral("NO IMG");
    out.caption = image.caption;
    return out;
}

} // namespace TPdfWidgetHelper
