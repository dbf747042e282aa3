#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// The keyboard focus of one input: the widget that takes focus for it, whether it has
// focus now, and a way to ask for it. A parent may own a node and hand it to a control.
class TFocusNode : public QObject
{
    Q_OBJECT
public:
    explicit TFocusNode(QObject *parent = nullptr);

    // The widget whose focus this node follows; focus changes of it are reported.
    void attach(QWidget *widget);
    QWidget *widget() const { return m_widget; }

    bool hasFocus() const { return m_hasFocus; }
    void requestFocus();
    void unfocus();

signals:
    void focusChanged(bool hasFocus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setHasFocus(bool focus);

    QPointer<QWidget> m_widget;
    bool m_hasFocus = false;
};
