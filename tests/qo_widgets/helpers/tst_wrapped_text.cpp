#include "qo_widgets/helpers/wrapped_text.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

namespace {
// A device of this many dots per inch.
QImage deviceAt(int dpi)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// The text painted into a white picture of `size` at `dpi`, by draw() or straight from
// prepared() as draw() lays it out.
QImage painted(const QString &text, QSize size, int dpi, bool throughDraw)
{
    QImage image(size, QImage::Format_ARGB32);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font;
    font.setPointSizeF(11);
    p.setFont(font);
    const QRectF rect(QPointF(0, 0), QSizeF(size));
    const Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    if (throughDraw)
        WrappedText::draw(p, rect, text, align);
    else
        p.drawText(rect, WrappedText::prepared(text, p.font(), rect.width(), &image), WrappedText::option(align));
    return image;
}
} // namespace

class TestWrappedText : public QObject
{
    Q_OBJECT
private slots:
    void heightFollowsTheDevicesResolution_data();
    void heightFollowsTheDevicesResolution();
    void drawBreaksForItsOwnWidthAndDevice_data();
    void drawBreaksForItsOwnWidthAndDevice();
};

void TestWrappedText::heightFollowsTheDevicesResolution_data()
{
    QTest::addColumn<int>("firstDpi");
    QTest::addColumn<int>("secondDpi");
    QTest::addColumn<QString>("text");
    QTest::newRow("low, then high") << 96 << 192 << QStringLiteral("Pump overhaul, second shift");
    QTest::newRow("high, then low") << 192 << 96 << QStringLiteral("Valve check on the north line");
}

// Two screens of different DPI lay the same text out in the same point size at different
// pixel heights: the one measured second is not given the other's height.
void TestWrappedText::heightFollowsTheDevicesResolution()
{
    QFETCH(int, firstDpi);
    QFETCH(int, secondDpi);
    QFETCH(QString, text);
    QFont font;
    font.setPointSizeF(11);
    const Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    const QImage first = deviceAt(firstDpi);
    const QImage second = deviceAt(secondDpi);
    QCOMPARE(first.logicalDpiY(), firstDpi);

    const int atFirst = WrappedText::height(text, font, align, 120, &first);
    const int atSecond = WrappedText::height(text, font, align, 120, &second);
    QCOMPARE(atFirst, int(std::ceil(WrappedText::heightF(text, font, align, 120, &first))));
    QCOMPARE(atSecond, int(std::ceil(WrappedText::heightF(text, font, align, 120, &second))));
    QVERIFY2(atFirst != atSecond, qPrintable(QStringLiteral("both %1 px").arg(atFirst)));
    // Asked again, each device keeps its own.
    QCOMPARE(WrappedText::height(text, font, align, 120, &first), atFirst);
}

void TestWrappedText::drawBreaksForItsOwnWidthAndDevice_data()
{
    QTest::addColumn<QSize>("firstSize");
    QTest::addColumn<int>("firstDpi");
    QTest::addColumn<QSize>("secondSize");
    QTest::addColumn<int>("secondDpi");
    const QSize narrow(90, 120);
    const QSize wide(420, 120);
    QTest::newRow("wide, then narrow") << wide << 96 << narrow << 96;
    QTest::newRow("narrow, then wide") << narrow << 96 << wide << 96;
    QTest::newRow("wide, then wide at a higher resolution") << wide << 96 << wide << 192;
    QTest::newRow("the same twice") << narrow << 96 << narrow << 96;
}

// The same text painted again at another width or on another device breaks as it is laid
// out there, not as it was the time before.
void TestWrappedText::drawBreaksForItsOwnWidthAndDevice()
{
    QFETCH(QSize, firstSize);
    QFETCH(int, firstDpi);
    QFETCH(QSize, secondSize);
    QFETCH(int, secondDpi);
    // A word wider than the narrow room: it takes break chances there only.
    const QString text = QStringLiteral("Mail north.line-maintenance@plant.example about it");

    QCOMPARE(painted(text, firstSize, firstDpi, true), painted(text, firstSize, firstDpi, false));
    QCOMPARE(painted(text, secondSize, secondDpi, true), painted(text, secondSize, secondDpi, false));
}

QTEST_MAIN(TestWrappedText)
#include "tst_wrapped_text.moc"
