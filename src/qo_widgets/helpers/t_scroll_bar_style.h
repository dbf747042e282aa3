#pragma once

#include <QProxyStyle>

// Thin scroll bars in the theme's colours, without arrow buttons: a rounded handle on a
// clear track, stronger under the pointer and while dragged. Installed on the application
// by the theme host, so every scroll area of the program looks the same.
class TScrollBarStyle : public QProxyStyle
{
    Q_OBJECT
public:
    static constexpr int thickness = 8;
    static constexpr int minimumHandle = 24;

    explicit TScrollBarStyle(QStyle *base = nullptr);

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option, const QPoint &pos,
                                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};
