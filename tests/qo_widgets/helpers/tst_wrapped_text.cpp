#include "qo_widgets/helpers/wrapped_text.h"

#include <QImage>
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
} // namespace

class TestWrappedText : public QObject
{
    Q_OBJECT
private slots:
    void heightFollowsTheDevicesResolution_data();
    void heightFollowsTheDevicesResolution();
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

QTEST_MAIN(TestWrappedText)
#include "tst_wrapped_text.moc"
