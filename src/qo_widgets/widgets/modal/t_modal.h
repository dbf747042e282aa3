#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

struct TModalConfig
{
    bool persistent = false;
    std::optional<double> width; // 500
    std::optional<QString> title;
    std::optional<bool> showCloseButton;
    bool fullscreen = false;
};

// A dialog over the whole window: a dimmed page and the box with an optional header, the
// body (scrolling once the box has reached its largest size) and an optional footer.
// It closes on a press outside the box and on Escape unless persistent.
class TModal : public QWidget
{
    Q_OBJECT
public:
    using Config = TModalConfig;

    TModal(const Config &config, std::function<void()> onClose, QWidget *window);

    void setBody(QWidget *body);
    void setFooter(QWidget *footer);

    const Config &config() const { return m_config; }
    // A dialog busy with its own work holds off Escape and outside presses meanwhile.
    void setHeld(bool held) { m_held = held; }
    bool isHeld() const { return m_held; }
    QWidget *box() const { return m_box; }
    QWidget *header() const { return m_header; }
    QWidget *body() const { return m_body; }
    QWidget *footer() const { return m_footer; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *closeControl() const { return m_closeControl; }
    bool showsBackArrow() const { return m_backArrow; }

    // Places the box for the window's current size.
    void relayout();
    // Gives the keyboard to where a user starts: the body's first input they can change,
    // else the footer's first control (its actions), else the body's first, else the close
    // control. A control that took it as the body was shown (autofocus) keeps it.
    void focusFirstControl();
    // The Tab stops inside `root` in the window's focus order where it links them
    // (controls built apart and moved in may sit outside it), the rest in creation order.
    static QList<QWidget *> tabStops(QWidget *root);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildHeader();
    void requestClose();
    // Takes the keyboard back when it went nowhere: the focused control was rebuilt, or
    // the window was activated again after another window (a system dialog) closed.
    void reclaimFocus();
    // Puts the keyboard on a control again: the one that last held it, else the stop
    // nearest its place, else the first control; the dialog itself only when it has none.
    void settleFocus();
    // The stop after (or before) `from`, a control that stopped being one while it held
    // the keyboard (hidden, disabled).
    QWidget *stopBeside(QWidget *from, const QList<QWidget *> &stops, bool next) const;
    bool isTopmostDialog() const;

    Config m_config;
    std::function<void()> m_onClose;
    bool m_held = false;
    QWidget *m_window;
    QWidget *m_box;
    QVBoxLayout *m_boxLayout;
    QWidget *m_header = nullptr;
    QScrollArea *m_scroll;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_footer;
    QWidget *m_closeControl = nullptr;
    bool m_backArrow = false;
    // The control inside the box that last held the keyboard, and its middle in the
    // dialog's coordinates (kept once it is gone).
    QPointer<QWidget> m_lastControl;
    QPoint m_lastPlace;
    bool m_mobileHeader = false;
};
