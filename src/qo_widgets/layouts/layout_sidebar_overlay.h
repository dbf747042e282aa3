#pragma once

#include <QWidget>

#include <functional>

class QVariantAnimation;
class LayoutBox;

// The slide-in sidebar of a compact window: a panel sliding in from the left over a
// scrim; a tap on the scrim closes it. The open flag and the slide position survive a
// change of face.
class LayoutSidebarOverlay : public QWidget
{
    Q_OBJECT
public:
    static constexpr int durationMs = 250;

    LayoutSidebarOverlay(double panelWidth, QWidget *parent);

    // Replaces what the panel holds; null leaves it empty.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    bool isOpen() const { return m_open; }
    double value() const { return m_t; }
    void toggle();
    void close();
    // Hidden on a desktop face without losing the open flag.
    void setSuppressed(bool suppressed);

signals:
    void openChanged(bool open);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void run(bool open);
    void apply(double t);

    double m_panelWidth;
    LayoutBox *m_panel;
    QWidget *m_content = nullptr;
    QVariantAnimation *m_animation;
    double m_t = 0;
    bool m_open = false;
    bool m_suppressed = false;
    bool m_takeKeyboard = false;
};
