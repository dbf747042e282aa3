#pragma once

#include "qo_widgets/configs/theme/t_swatch.h"
#include "qo_widgets/widgets/card/t_card.h"

#include <QPointer>

#include <functional>
#include <optional>

class TToastFade;
class QVariantAnimation;
class QLabel;
class TButton;
class TIcon;

// One toast: a card with the kind's icon, an optional title, the message and a close
// button. It closes itself after three seconds, not counting the time the mouse rests on
// it, and fades in and out over 300 ms. Only its close button takes a press: a press
// anywhere else on it goes to what lies below, so a toast over the search box, the tabs
// or a dialog's close icon never swallows the click aimed at them.
class TToastCard : public TCard
{
    Q_OBJECT
public:
    struct Content
    {
        QString message;
        std::optional<QString> title;
        TSwatch palette;
        QString icon;
    };

    TToastCard(const Content &content, bool mobile, QWidget *parent = nullptr);
    ~TToastCard() override;

    static constexpr int lifetimeMs = 3000;
    // The longest a resting pointer holds a toast, over all its visits: a toast that
    // stayed while the pointer rested on it sat for good over the control below.
    static constexpr int holdMs = 3000;
    static constexpr int fadeMs = 300;

    void start();
    // Takes the look of the other placement (a narrow window widened under it).
    void setMobile(bool mobile);
    // Fades out and then deletes itself.
    void dismiss();

    bool isPaused() const { return m_paused; }
    bool isDismissing() const { return m_dismissing; }
    qint64 remainingMs() const;
    const Content &content() const { return m_content; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }
    TButton *closeButton() const { return m_close; }
    TIcon *icon() const { return m_icon; }
    double opacity() const;

signals:
    void dismissed();
    void opacityChanged();

protected:
    // The surface only: the area paints the shadow, which reaches beyond the card.
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restyle();
    void schedule(qint64 ms);
    // The countdown goes on with the time it had left (the pointer left, or held long enough).
    void resume();
    void fadeTo(double value, std::function<void()> done);
    // Hands a press, and the moves and release that follow it, to the widget below.
    void passOn(QMouseEvent *event);
    QWidget *widgetBelow(const QPoint &globalPos) const;

    Content m_content;
    bool m_mobile = false;
    TIcon *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_message = nullptr;
    TButton *m_close = nullptr;
    TToastFade *m_opacity = nullptr;
    QVariantAnimation *m_fade;
    QPointer<QWidget> m_pressedBelow;
    quint64 m_timer = 0;
    quint64 m_holdTimer = 0;
    qint64 m_holdLeftMs = holdMs;
    qint64 m_pausedAtMs = 0;
    qint64 m_dueMs = 0;
    qint64 m_remainingMs = lifetimeMs;
    bool m_paused = false;
    bool m_dismissing = false;
};
