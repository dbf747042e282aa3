#pragma once

#include <QObject>
#include <QSize>

#include <functional>

class QWidget;

// Reports a widget's size after layout whenever it differs from the last one reported.
class MeasureSize : public QObject
{
    Q_OBJECT
public:
    MeasureSize(QWidget *child, std::function<void(QSize)> onChange);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void(QSize)> m_onChange;
    QSize m_last{0, 0};
};
