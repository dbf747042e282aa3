/*
 * Follows TImage from its configuration to a final state, loaded or fallback. The download tests
 * script a local TestBackend with one answer per path, build an image with that address, and let
 * the QTRY macros run the event loop until the reply is handled. States compared without QTRY must
 * already hold when the constructor or setConfig returns. Pictures are remembered between TImage
 * objects, so the number of requests is checked as well as the state. The last tests cover the
 * avatar preset, the shimmer and the zoom view.
 */
#include "qo_widgets/widgets/image/t_image.h"
#include "qo_widgets/widgets/image/t_image_loader.h"
#include "qo_widgets/widgets/image/t_image_shimmer.h"
#include "qo_widgets/widgets/image/t_image_zoom_view.h"
#include "support/test_backend.h"

#include <QBuffer>
#include <QLabel>
#include <QtTest>

namespace {
// PNG is lossless, so a test can compare a downloaded pixel with the exact colour given here.
QByteArray pngBytes(QColor color)
{
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, as a buffer has no file extension to take it from.
    image.save(&buffer, "PNG");
    return bytes;
}

ScriptedResponse png(QColor color)
{
    ScriptedResponse r;
    r.body = pngBytes(color);
    r.contentType = "image/png";
    return r;
}
} // namespace

class TestImage : public QObject
{
    Q_OBJECT
private slots:
    void assetPaths_data();
    void assetPaths();
    void webpAssetsLoad();
    void noUrlShowsTheFallbackAtOnce_data();
    void noUrlShowsTheFallbackAtOnce();
    void downloadShowsShimmerThenThePicture();
    void failedDownloadShowsTheFallback();
    void onlyNetworkAddressesAreFetched();
    void redirectsAreNotFollowed();
    void blankCaptionShowsNoColumn();
    void profileAvatar();
    void shimmerSweepsAcross();
    void zoomViewScaleRange();
};

void TestImage::assetPaths_data()
{
    QTest::addColumn<QString>("asset");
    QTest::addColumn<QString>("path");
    // A "package:" address carries its package name into the resource path, while a plain one is
    // placed under the application's own prefix.
    QTest::newRow("toolkit") << "package:qo_widgets/assets/icons/profile.png"
                             << ":/qo_widgets/assets/icons/profile.png";
    QTest::newRow("application") << "assets/quorvel.webp"
                                 << ":/tallyvane/assets/quorvel.webp";
}

void TestImage::assetPaths()
{
    QFETCH(QString, asset);
    QFETCH(QString, path);
    QCOMPARE(TImage::resolveAssetPath(asset), path);
}

void TestImage::webpAssetsLoad()
{
    // The logo is WebP, which Qt reads only through its image formats plugin.
    const QImage read = TImage::loadAsset(QStringLiteral("assets/quorvel.webp"));
    QVERIFY(!read.isNull());
}

void TestImage::noUrlShowsTheFallbackAtOnce_data()
{
    QTest::addColumn<std::optional<QString>>("url");
    QTest::newRow("none") << std::optional<QString>();
    // An optional that holds an empty string must count as no address, just like one that holds
    // nothing.
    QTest::newRow("empty") << std::optional<QString>(QString());
}

void TestImage::noUrlShowsTheFallbackAtOnce()
{
    QFETCH(std::optional<QString>, url);
    TImage image(
        {.url = url, .size = 45, .fallbackAsset = QStringLiteral("package:qo_widgets/assets/icons/no_image.png")});
    // Compared straight after construction: with nothing to fetch, the image must not pass through
    // loading or create a shimmer.
    QCOMPARE(image.state(), TImage::State::fallback);
    QVERIFY(!image.shimmer());
    QVERIFY(!image.picture().isNull());
}

void TestImage::downloadShowsShimmerThenThePicture()
{
    TestBackend backend;
    backend.on("GET", QStringLiteral("/red.png"), png(Qt::red));
    const QString url = backend.origin().toString() + QStringLiteral("/red.png");
    TImage image(
        {.url = url, .size = 45, .fallbackAsset = QStringLiteral("package:qo_widgets/assets/icons/no_image.png")});
    // No event loop has run since construction, so the reply can't have been handled and the
    // loading state is certain to be seen.
    QCOMPARE(image.state(), TImage::State::loading);
    QVERIFY(image.shimmer());
    // The shimmer is 5 smaller than the image's size of 45, the same difference as between the
    // avatar's 36 and its picture of 31.
    QCOMPARE(image.shimmer()->size(), QSize(40, 40));
    QTRY_COMPARE(image.state(), TImage::State::loaded);
    QCOMPARE(image.picture().pixelColor(0, 0), QColor(Qt::red));
    // The shimmer may outlast the change to loaded, so its end is waited for separately.
    QTRY_VERIFY(!image.shimmer());
    // A second image of the same address comes from memory.
    TImage again({.url = url, .size = 45});
    QCOMPARE(again.state(), TImage::State::loaded);
    QCOMPARE(backend.requests().size(), 1);
    // Switching a loading image to a remembered address ends the shimmer too.
    ScriptedResponse silent;
    // A request that is never answered keeps the image loading for as long as the test needs, so
    // the switch below is sure to happen with the shimmer in place.
    silent.fault = ScriptedResponse::Fault::neverAnswer;
    backend.on("GET", QStringLiteral("/slow.png"), silent);
    TImage switched({.url = backend.origin().toString() + QStringLiteral("/slow.png"), .size = 45});
    QVERIFY(switched.shimmer());
    switched.setConfig({.url = url, .size = 45});
    QCOMPARE(switched.state(), TImage::State::loaded);
    QTRY_VERIFY(!switched.shimmer());
}

void TestImage::failedDownloadShowsTheFallback()
{
    TestBackend backend;
    backend.on("GET", QStringLiteral("/gone.png"), ScriptedResponse::text("missing", 404));
    // This path does answer, but with a body that can't be decoded. It has to end in the same
    // state as the 404.
    backend.on("GET", QStringLiteral("/garbage.png"), ScriptedResponse::text("not an image"));
    for (const char *path : {"/gone.png", "/garbage.png"}) {
        TImage image({.url = backend.origin().toString() + QLatin1String(path),
                      .size = 45,
                      .fallbackAsset = QStringLiteral("package:qo_widgets/assets/icons/no_image.png")});
        QTRY_COMPARE(image.state(), TImage::State::fallback);
        // The state alone doesn't show that there is something to paint, so the fallback picture
        // is checked too.
        QVERIFY(!image.picture().isNull());
    }
}

void TestImage::onlyNetworkAddressesAreFetched()
{
    TImage image({.url = QStringLiteral("file:///etc/passwd"),
                  .size = 45,
                  .fallbackAsset = QStringLiteral("package:qo_widgets/assets/icons/no_image.png")});
    QTRY_COMPARE(image.state(), TImage::State::fallback);
}

void TestImage::redirectsAreNotFollowed()
{
    TestBackend backend;
    ScriptedResponse redirect = ScriptedResponse::empty(302);
    redirect.extraHeaders.append(
        {"Location", (backend.origin().toString() + QStringLiteral("/red.png")).toUtf8()});
    backend.on("GET", QStringLiteral("/moved.png"), redirect);
    // The target is given a valid picture, so following the redirect would end in loaded rather
    // than fallback.
    backend.on("GET", QStringLiteral("/red.png"), png(Qt::red));
    TImage image({.url = backend.origin().toString() + QStringLiteral("/moved.png"),
                  .size = 45,
                  .fallbackAsset = QStringLiteral("package:qo_widgets/assets/icons/no_image.png")});
    QTRY_COMPARE(image.state(), TImage::State::fallback);
    // Read after the final state is reached; a second line here would mean the target had been
    // requested.
    QCOMPARE(backend.requestLines(), QStringList{QStringLiteral("GET /moved.png")});
}

void TestImage::blankCaptionShowsNoColumn()
{
    // A caption of spaces alone counts as none, so the size hint stays the bare 45 square with no
    // gap or label added.
    TImage image({.size = 45, .caption = QStringLiteral("   ")});
    QVERIFY(!image.captionLabel());
    QCOMPARE(image.sizeHint(), QSize(45, 45));
}

void TestImage::profileAvatar()
{
    TImage avatar(TImage::profile(QStringLiteral("<b>Ada</b>")));
    QCOMPARE(avatar.config().size, 36.0);
    QVERIFY(avatar.config().shape.circle);
    QCOMPARE(avatar.config().fit, TBoxFit::contain);
    QCOMPARE(avatar.state(), TImage::State::fallback);
    QVERIFY(!avatar.picture().isNull());
    QVERIFY(avatar.captionLabel());
    // The name contains tags, and plain text makes the label show them literally instead of
    // rendering bold.
    QCOMPARE(avatar.captionLabel()->textFormat(), Qt::PlainText);
    // The sum is 43.5, and the label's position is a whole pixel, so it lands on 44.
    QCOMPARE(avatar.captionLabel()->x(), 44); // 36 + 7.5
    // The picture is 31 across inside the circle.
    avatar.resize(avatar.sizeHint());
    const QImage shot = avatar.grab().toImage();
    // The circle has a radius of 18 and this pixel lies about 23 from its centre, so nothing may
    // be painted there.
    QCOMPARE(shot.pixelColor(1, 1).alpha(), 0); // outside the circle
}

void TestImage::shimmerSweepsAcross()
{
    // The gradient stays 1 wide and moves by 3.5 in a sweep. Neither end range reaches into 0 to
    // 1.
    QCOMPARE(TImageShimmer::gradientRange(0), std::make_pair(-1.5, -0.5));
    QCOMPARE(TImageShimmer::gradientRange(1), std::make_pair(2.0, 3.0));
    TImageShimmer shimmer(40, 40);
    const double first = shimmer.value();
    // The shimmer is never shown, so its animation has to be running from construction.
    QTRY_VERIFY(shimmer.value() != first);
}

void TestImage::zoomViewScaleRange()
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    TImageZoomView view(image);
    // The size is set before any scale is read, since the limits depend on it: 350 / 200 = 1.75
    // fits the width, 350 / 100 = 3.5 covers the view, and twice that is 7.
    view.resize(350, 350);
    QCOMPARE(view.minScale(), 1.75); // whole image fits
    QCOMPARE(view.maxScale(), 7.0); // twice the covering scale
    QCOMPARE(view.scale(), 1.75);
    // A request beyond the range is clamped to the maximum, not ignored; otherwise the scale would
    // still be 1.75.
    view.setScale(100);
    QCOMPARE(view.scale(), 7.0);
}

QTEST_MAIN(TestImage)
#include "tst_image.moc"
