/*
 * Paints the same shadow twice, once with TShadowPainter::paintLayers and once with
 * paintElevation, and compares the two pictures channel by channel. A data row supplies the
 * background, box, radius, elevation, colour and painter transform, along with the largest
 * difference allowed for it. Both functions share one signature, so a single helper can run either
 * of them on a fresh canvas, and an empty lambda of the same shape gives the picture with nothing
 * painted.
 */
#include "qo_widgets/helpers/t_shadow_painter.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cstdlib>

namespace {
using Paint = void (*)(QPainter &, const QRectF &, double, double, const QColor &);

QImage painted(Paint paint, const QColor &background, const QRectF &box, double radius, double elevation,
               const QColor &color, const QTransform &transform)
{
    // Wide enough for the boxes and a margin around them: the moved dialog ends at x 20 + 31 + 500
    // = 551. What falls outside the canvas is clipped in both pictures and so is not compared.
    QImage image(640, 560, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transform);
    paint(painter, box, radius, elevation, color);
    return image;
}

// The largest single gap, not a sum: one pixel whose red goes from 100 to 103 gives 3 when the
// rest match. The loops take their bounds from `a`, so `b` must be at least as large.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        // The cast relies on the image format: each pixel is a 32-bit value with alpha, red, green
        // and blue in the order QRgb has them.
        const QRgb *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max(
                {largest, std::abs(qRed(lineA[x]) - qRed(lineB[x])), std::abs(qGreen(lineA[x]) - qGreen(lineB[x])),
                 std::abs(qBlue(lineA[x]) - qBlue(lineB[x])), std::abs(qAlpha(lineA[x]) - qAlpha(lineB[x]))});
        }
    }
    return largest;
}
} // namespace

class TestShadowPainter : public QObject
{
    Q_OBJECT
private slots:
    void looksLikeEveryLayerFilledInPlace_data();
    void looksLikeEveryLayerFilledInPlace();
};

void TestShadowPainter::looksLikeEveryLayerFilledInPlace_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QTransform>("transform");
    // Drawn from a small box, the layers over each pixel are added up before they meet
    // the background: a rounding step apart from filling them one by one.
    QTest::addColumn<int>("tolerance");

    const QTransform none;
    QTest::newRow("sign-in card, light")
        << QColor(245, 247, 250) << QRectF(40, 30, 400, 430) << 16.0 << 6.0 << QColor(0, 0, 0, 60) << none << 2;
    QTest::newRow("sign-in card, dark")
        << QColor(18, 20, 24) << QRectF(40, 30, 400, 430) << 16.0 << 6.0 << QColor(0, 0, 0, 60) << none << 2;
    QTest::newRow("dialog, moved by the painter")
        << QColor(255, 255, 255) << QRectF(20, 10, 500, 250) << 12.0 << 12.0 << QColor(0, 0, 0, 90)
        << QTransform::fromTranslate(31, 57) << 2;
    QTest::newRow("menu, tinted shadow") << QColor(200, 220, 240) << QRectF(100, 100, 220, 300) << 8.0 << 8.0
                                         << QColor(20, 40, 160, 90) << none << 2;
    QTest::newRow("odd radius and elevation")
        << QColor(250, 250, 250) << QRectF(60, 60, 97, 41) << 7.5 << 2.5 << QColor(0, 0, 0, 120) << none << 2;
    // Where the box does not meet whole pixels, or is smaller than the pieces, every
    // layer is filled in place as before.
    QTest::newRow("box off the pixel grid") << QColor(245, 247, 250) << QRectF(40.5, 30.25, 400, 430) << 16.0
                                            << 6.0 << QColor(0, 0, 0, 60) << none << 0;
    // The scaled box still meets whole pixels, 20 * 1.5 = 30 and 220 * 1.5 = 330, so the exact
    // match is asked for because of the scale, not the edges.
    QTest::newRow("scaled painter") << QColor(245, 247, 250) << QRectF(20, 20, 200, 200) << 16.0 << 6.0
                                    << QColor(0, 0, 0, 60) << QTransform::fromScale(1.5, 1.5) << 0;
    // Two corners of radius 8 need 16 pixels, and the box is 12 high.
    QTest::newRow("box smaller than its corners")
        << QColor(245, 247, 250) << QRectF(50, 50, 20, 12) << 8.0 << 8.0 << QColor(0, 0, 0, 90) << none << 0;
}

void TestShadowPainter::looksLikeEveryLayerFilledInPlace()
{
    QFETCH(QColor, background);
    QFETCH(QRectF, box);
    QFETCH(double, radius);
    QFETCH(double, elevation);
    QFETCH(QColor, color);
    QFETCH(QTransform, transform);
    QFETCH(int, tolerance);

    const QImage layered = painted(TShadowPainter::paintLayers, background, box, radius, elevation, color,
                                   transform);
    const QImage shadow = painted(TShadowPainter::paintElevation, background, box, radius, elevation, color,
                                  transform);
    // Without this check two functions that paint nothing would agree perfectly and pass.
    QVERIFY(layered
            != painted([](QPainter &, const QRectF &, double, double, const QColor &) {}, background, box, radius,
                       elevation, color, transform));
    QVERIFY2(largestDifference(layered, shadow) <= tolerance,
             qPrintable(QStringLiteral("largest difference %1").arg(largestDifference(layered, shadow))));
}

QTEST_MAIN(TestShadowPainter)
#include "tst_shadow_painter.moc"
