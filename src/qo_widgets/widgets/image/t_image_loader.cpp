/*
 * Fetches images over http or https, decodes them and hands them to callbacks. load() answers from
 * the memory cache if it can; otherwise it queues the caller under the url and starts one request
 * for the whole queue. finished() then decodes the reply, stores the image and answers each waiter
 * whose context still lives.
 */
#include "qo_widgets/widgets/image/t_image_loader.h"

#include <QDir>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcImage, "qo.image")

TImageLoader &TImageLoader::instance()
{
    static TImageLoader *loader = new TImageLoader;
    return *loader;
}

TImageLoader::TImageLoader()
{
    // finished() inserts each image with its size in bytes as the cost. A 1000 x 1000 image at 4
    // bytes a pixel costs 4,000,000, so 16 of them fit.
    m_memory.setMaxCost(64 * 1024 * 1024); // bytes of decoded pixels
}

void TImageLoader::setNetworkAccessManager(QNetworkAccessManager *manager)
{
    m_network = manager;
}

QNetworkAccessManager *TImageLoader::network()
{
    // Becomes null by itself when the manager handed in is destroyed; the private one takes over
    // then.
    if (m_network)
        return m_network;
    if (!m_own) {
        m_own = new QNetworkAccessManager(this);
        auto *cache = new QNetworkDiskCache(m_own);
        cache->setCacheDirectory(QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                     .filePath(QStringLiteral("qo_images")));
        cache->setMaximumCacheSize(100 * 1024 * 1024);
        m_own->setCache(cache);
    }
    return m_own;
}

QImage TImageLoader::cached(const QString &url) const
{
    const QImage *image = m_memory.object(url);
    return image ? *image : QImage();
}

void TImageLoader::clearMemoryCache()
{
    m_memory.clear();
}

void TImageLoader::load(const QString &url, QObject *context, Done done)
{
    if (const QImage *image = m_memory.object(url)) {
        // Copied because the cache may drop its image before the timer fires. The callback runs on
        // a later event loop turn, never inside load().
        const QImage copy = *image;
        QTimer::singleShot(0, context, [done = std::move(done), copy] { done(copy); });
        return;
    }
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        qCWarning(lcImage) << "Not a network image address";
        QTimer::singleShot(0, context, [done = std::move(done)] { done(QImage()); });
        return;
    }
    // The first waiter starts the request; later ones for the same url only join the list until
    // the reply ends.
    auto &waiters = m_waiting[url];
    waiters.append({context, std::move(done)});
    if (waiters.size() > 1)
        return; // already on its way

    QNetworkRequest request(parsed);
    // A redirect therefore ends as a 3xx reply, which finished() turns into a null image.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    // A stalled transfer is aborted, which also emits finished, so the waiters still get their
    // answer.
    request.setTransferTimeout(30'000);
    QNetworkReply *reply = network()->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, url, reply] { finished(url, reply); });
}

void TImageLoader::finished(const QString &url, QNetworkReply *reply)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QImage image;
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
        image.loadFromData(reply->readAll());
    // Undecodable data also ends here. Failures are not cached, so the next load() asks again.
    if (image.isNull())
        qCInfo(lcImage) << "Image not loaded, status" << status << reply->error();
    else
        m_memory.insert(url, new QImage(image), int(std::min<qsizetype>(image.sizeInBytes(), INT_MAX)));
    // Taken out before the callbacks run: one that calls load() for this url again starts a new
    // list instead of changing the one being walked.
    const QList<Waiter> waiters = m_waiting.take(url);
    for (const Waiter &w : waiters)
        if (w.context && w.done)
            w.done(image);
}
