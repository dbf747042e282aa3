/*
 * Compares, pixel by pixel, the two ways TCardFrame can draw a frame. Each data row gives a look,
 * a surface and a pixel scale; the test draws that frame once with each method into images of
 * equal size and background, then walks both images and stops at the first pixel that differs too
 * much.
 */
#include "qo_widgets/widgets/card/t_card_frame.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cstdlib>

class TstCardFrame : public QObject
{
    Q_OBJECT

private slots:
    void cachedPaintMatchesTheShapes_data();
    void cachedPaintMatchesTheShapes();
};

// Lets a Look travel through QVariant in the data table; it has to stand before addColumn first
// uses the type.
Q_DECLARE_METATYPE(TCardFrame::Look)

void TstCardFrame::cachedPaintMatchesTheShapes_data()
{
    QTest::addColumn<TCardFrame::Look>("look");
    QTest::addColumn<QRectF>("surface");
    QTest::addColumn<int>("scale");
    const TCardFrame::Look row{
        .radius = 12, .fill = QColor(255, 255, 255), .border = QColor(0, 0, 0, 0), .shadow = QColor(0, 0, 0, 40)};
    TCardFrame::Look selected = row;
    selected.fill = QColor(30, 90, 200, 25);
    selected.border = QColor(120, 120, 120, 75);
    const TCardFrame::Look dense{
        .radius = 4, .fill = QColor(40, 40, 40), .border = QColor(200, 0, 0), .shadow = QColor(0, 0, 0)};
    QTest::newRow("table row") << row << QRectF(3, 2, 400, 40) << 1;
    QTest::newRow("translucent fill, border") << selected << QRectF(0, 4, 300, 120) << 1;
    QTest::newRow("dense row") << dense << QRectF(1, 1, 200, 20) << 1;
    QTest::newRow("twice the pixels") << row << QRectF(3, 2, 400, 40) << 2;
    // A left edge at 2.5 falls in the middle of a pixel, so the sides are blended instead of
    // sharp.
    QTest::newRow("fractional position") << row << QRectF(2.5, 2, 400, 40) << 1;
    // With a radius of 12 two corners need 24, more than the 20 by 16 given here, so they would
    // overlap.
    QTest::newRow("smaller than its corners") << row << QRectF(2, 2, 20, 16) << 1;
}

// The frame copied from its cached corners and edges looks like the shapes drawn one by
// one, whatever the colours, size and pixel ratio.
void TstCardFrame::cachedPaintMatchesTheShapes()
{
    QFETCH(TCardFrame::Look, look);
    QFETCH(QRectF, surface);
    QFETCH(int, scale);
    const auto paint = [&](bool cached) {
        // The image grows with the scale while the painter keeps its units: at scale 2 it has 840
        // by 280 pixels but still measures 420 by 140, so the same surface fits.
        QImage image(420 * scale, 140 * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(QColor(230, 235, 240));
        QPainter p(&image);
        if (cached)
            TCardFrame::paint(p, surface, look);
        else
            TCardFrame::paintShapes(p, surface, look);
        return image;
    };
    const QImage shapes = paint(false);
    const QImage copied = paint(true);
    for (int y = 0; y < shapes.height(); ++y) {
        for (int x = 0; x < shapes.width(); ++x) {
            const QRgb a = shapes.pixel(x, y), b = copied.pixel(x, y);
            // The largest difference among the four channels decides, so errors in several
            // channels do not add up.
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            // Two steps out of 255 are let through as rounding; a difference of 3 fails and ends
            // the test there.
            if (d > 2)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs by %3").arg(x).arg(y).arg(d)));
        }
    }
}

QTEST_MAIN(TstCardFrame)
#include "tst_card_frame.moc"
