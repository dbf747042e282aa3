#pragma once

#include "qo_widgets/configs/values/t_breakpoint.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// Tells a control when its look may have changed: the theme was switched, or its window
// crossed a responsive breakpoint (the mobile text scale). The control repaints then.
class TThemeWatcher : public QObject
{
    Q_OBJECT
public:
    explicit TThemeWatcher(QWidget *widget, std::function<void()> onChange = {});

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();
    void notify();

    QWidget *m_widget;
    QPointer<QWidget> m_window;
    TBreakpoint m_breakpoint = TBreakpoint::lg;
    std::function<void()> m_onChange;
};
