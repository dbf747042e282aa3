#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads network images once: decoded images stay in memory, replies in a disk cache
// under the user's cache folder. Only http and https addresses are fetched, redirects
// are not followed, and TLS errors are never ignored.
class TImageLoader : public QObject
{
    Q_OBJECT
public:
    static TImageLoader &instance();

    // Replaces the network access (not owned). Without one a private one is made.
    void setNetworkAccessManager(QNetworkAccessManager *manager);

    using Done = std::function<void(const QImage &image)>; // a null image on failure
    // Calls done once, later or at once from the memory cache; nothing when context is gone.
    void load(const QString &url, QObject *context, Done done);

    // The decoded image when it is in memory.
    QImage cached(const QString &url) const;
    void clearMemoryCache();

private:
    TImageLoader();
    QNetworkAccessManager *network();
    void finished(const QString &url, QNetworkReply *reply);

    struct Waiter
    {
        QPointer<QObject> context;
        Done done;
    };
    QPointer<QNetworkAccessManager> m_network;
    QNetworkAccessManager *m_own = nullptr;
    QCache<QString, QImage> m_memory;
    QHash<QString, QList<Waiter>> m_waiting;
};
