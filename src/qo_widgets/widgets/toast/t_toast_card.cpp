#include "qo_widgets/widgets/toast/t_toast_card.h"

#include "qo_widgets/base/t_motion.h"
#include "qo_widgets/base/t_scheduler.h"
#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/plain_text_label.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/helpers/wrapping_label.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/toast/t_toast_area.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

// The card's fade, drawn as an opacity effect draws it (the card's picture laid down at the
// opacity), with the picture taken once for the frames of a fade instead of on each frame:
// a long stack fading out painted every card anew at every frame. Taken anew while the
// card's look may be changing (a pointer or the keyboard on it, a new theme or size).
class TToastFade : public QGraphicsEffect
{
public:
    explicit TToastFade(QObject *parent) : QGraphicsEffect(parent) {}

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity)
    {
        opacity = std::clamp(opacity, qreal(0), qreal(1));
        if (qFuzzyCompare(m_opacity, opacity))
            return;
        m_opacity = opacity;
        update();
    }
    // The card may look otherwise from now on, for a while (its controls animate).
    void lookChanged()
    {
        m_picture = QPixmap();
        m_changed.start();
    }

protected:
    void draw(QPainter *painter) override
    {
        if (qFuzzyIsNull(m_opacity))
            return;
        if (qFuzzyCompare(m_opacity, qreal(1))) {
            drawSource(painter);
            return;
        }
        // Where the card's origin lands on the device: the picture goes there again.
        const QTransform world = painter->worldTransform();
        const bool moveOnly = world.type() <= QTransform::TxTranslate && world.dx() == std::round(world.dx())
                              && world.dy() == std::round(world.dy());
        const QPoint origin(int(world.dx()), int(world.dy()));
        const qreal ratio = painter->device()->devicePixelRatio();
        const bool settled = !m_changed.isValid() || m_changed.elapsed() > settleMs;
        if (m_picture.isNull() || !settled || !moveOnly || ratio != m_ratio) {
            QPoint offset;
            m_picture = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
            m_shift = offset - origin;
            m_ratio = ratio;
        }
        if (m_picture.isNull())
            return;
        const QPixmap picture = m_picture;
        if (!settled || !moveOnly)
            m_picture = QPixmap();
        painter->save();
        painter->setOpacity(m_opacity);
        painter->setWorldTransform(QTransform());
        painter->drawPixmap(origin + m_shift, picture);
        painter->restore();
    }

private:
    // Longer than a control's own animation after a hover or a press.
    static constexpr int settleMs = 1000;

    qreal m_opacity = 1;
    QPixmap m_picture;
    QPoint m_shift;
    qreal m_ratio = 1;
    QElapsedTimer m_changed;
};

namespace {
TCard::Config cardConfig(const TWidgetTheme &theme, bool mobile, bool hasTitle)
{
    TCard::Config c;
    c.elevation = 8;
    c.color = theme.background;
    c.shadowColor = theme.shadow;
    c.borderColor = theme.border.value_or(QColor(0, 0, 0, 0));
    if (!mobile)
        c.margin = QMarginsF(5, 5, 35, 2);
    const double v = hasTitle ? 6 : 10;
    c.padding = QMarginsF(12, v, 12, v);
    return c;
}

// Messages come from the server: never interpreted as markup. A long one wraps, and a
// word wider than the card (a claim's dotted name) breaks instead of being cut.
QLabel *plainLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    return setUpPlainTextLabel(new WrappingLabel(parent), text, font, color);
}

void restyleText(QLabel *label, const QFont &font, const QColor &color)
{
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}
} // namespace

TToastCard::TToastCard(const Content &content, bool mobile, QWidget *parent)
    : TCard({}, nullptr, parent), m_content(content), m_mobile(mobile), m_fade(new QVariantAnimation(this))
{
    m_opacity = new TToastFade(this);
    const TWidgetTheme &theme = ViewContextX::getWidgetTheme(parent, ViewContextX::theme(parent).toastVariant,
                                                             content.palette);
    setConfig(cardConfig(theme, mobile, content.title.has_value()));

    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_icon = new TIcon({.icon = content.icon, .size = 20, .color = theme.foreground}, row);
    // The kind's icon is no button: its presses go below with the rest of the card's.
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);

    auto *texts = new QWidget(row);
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    if (content.title) {
        m_title = plainLabel(*content.title, ViewContextX::font(parent, 14, QFont::Normal), theme.foreground,
                             texts);
        column->addWidget(m_title);
    }
    m_message = plainLabel(content.message, ViewContextX::font(parent, 13, QFont::Light), theme.foreground, texts);
    column->addWidget(m_message);
    layout->addWidget(texts, 1);

    TButtonConfig close;
    close.type = TButtonType::text;
    close.size = TButtonSize::xs();
    close.color = content.palette;
    close.icon = QStringLiteral("close_rounded");
    close.onPressed = [this](const TButtonPressOptions &) { dismiss(); };
    m_close = new TButton(close, row);
    layout->addWidget(m_close, 0, Qt::AlignVCenter);
    setChild(row);

    // A toast still shown when the theme is switched takes the new mode's look.
    new TThemeWatcher(this, [this] { restyle(); });
    // What may change the look of a control on it retakes the fade's picture.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    m_opacity->setOpacity(0);
    setGraphicsEffect(m_opacity);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity->setOpacity(v.toDouble());
        emit opacityChanged();
    });
}

void TToastCard::restyle()
{
    m_opacity->lookChanged();
    const TWidgetTheme &theme = ViewContextX::getWidgetTheme(this, ViewContextX::theme(this).toastVariant,
                                                             m_content.palette);
    setConfig(cardConfig(theme, m_mobile, m_content.title.has_value()));
    TIcon::Config icon = m_icon->config();
    icon.color = theme.foreground;
    m_icon->setConfig(icon);
    if (m_title)
        restyleText(m_title, ViewContextX::font(this, 14, QFont::Normal), theme.foreground);
    restyleText(m_message, ViewContextX::font(this, 13, QFont::Light), theme.foreground);
}

namespace {
bool changesTheLook(QEvent::Type type)
{
    switch (type) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationPaletteChange: return true;
    default: return false;
    }
}
} // namespace

bool TToastCard::event(QEvent *event)
{
    // Events come from the card's first children before its fade is made.
    if (m_opacity && changesTheLook(event->type()))
        m_opacity->lookChanged();
    if (event->type() == QEvent::ChildAdded)
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            child->installEventFilter(this);
    return TCard::event(event);
}

bool TToastCard::eventFilter(QObject *watched, QEvent *event)
{
    if (m_opacity && changesTheLook(event->type()))
        m_opacity->lookChanged();
    return TCard::eventFilter(watched, event);
}

void TToastCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintSurface(p);
}

TToastCard::~TToastCard()
{
    if (m_timer)
        TScheduler::instance().cancel(m_timer);
    if (m_holdTimer)
        TScheduler::instance().cancel(m_holdTimer);
}

double TToastCard::opacity() const
{
    return m_opacity->opacity();
}

void TToastCard::start()
{
    fadeTo(1.0, {});
    schedule(lifetimeMs);
}

void TToastCard::setMobile(bool mobile)
{
    if (mobile == m_mobile)
        return;
    m_mobile = mobile;
    restyle();
}

void TToastCard::schedule(qint64 ms)
{
    m_remainingMs = ms;
    m_dueMs = TScheduler::instance().nowMs() + ms;
    m_timer = TScheduler::instance().schedule(int(ms), this, [this] {
        m_timer = 0;
        dismiss();
    });
}

qint64 TToastCard::remainingMs() const
{
    if (m_paused || !m_timer)
        return m_remainingMs;
    return std::max<qint64>(0, m_dueMs - TScheduler::instance().nowMs());
}

void TToastCard::enterEvent(QEnterEvent *event)
{
    TCard::enterEvent(event);
    if (m_dismissing || m_paused || !m_timer || m_holdLeftMs <= 0)
        return;
    m_remainingMs = remainingMs();
    TScheduler::instance().cancel(m_timer);
    m_timer = 0;
    m_paused = true;
    m_pausedAtMs = TScheduler::instance().nowMs();
    m_holdTimer = TScheduler::instance().schedule(int(m_holdLeftMs), this, [this] {
        m_holdTimer = 0;
        resume();
    });
}

void TToastCard::leaveEvent(QEvent *event)
{
    TCard::leaveEvent(event);
    resume();
}

void TToastCard::mousePressEvent(QMouseEvent *event)
{
    m_pressedBelow = widgetBelow(event->globalPosition().toPoint());
    passOn(event);
}

void TToastCard::mouseReleaseEvent(QMouseEvent *event)
{
    passOn(event);
    if (!event->buttons())
        m_pressedBelow = nullptr;
}

void TToastCard::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_pressedBelow = widgetBelow(event->globalPosition().toPoint());
    passOn(event);
}

void TToastCard::mouseMoveEvent(QMouseEvent *event)
{
    passOn(event);
}

QWidget *TToastCard::widgetBelow(const QPoint &globalPos) const
{
    // Every toast layer of the window (one per placement) is skipped while the window is
    // asked: a press passed from one toast to another would bounce between them.
    QWidget *top = window();
    if (!parentWidget() || parentWidget() == top)
        return nullptr;
    QList<QWidget *> madeTransparent;
    for (TToastArea *layer : top->findChildren<TToastArea *>()) {
        if (!layer->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            layer->setAttribute(Qt::WA_TransparentForMouseEvents);
            madeTransparent.append(layer);
        }
    }
    QWidget *below = top->childAt(top->mapFromGlobal(globalPos));
    for (QWidget *layer : madeTransparent)
        layer->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return below ? below : top;
}

void TToastCard::passOn(QMouseEvent *event)
{
    // Like the window system's grab: what took the press takes the moves and release.
    QWidget *target = m_pressedBelow;
    if (!target) {
        event->ignore();
        return;
    }
    const QPointF global = event->globalPosition();
    // The application gives focus on a press from the window system only.
    if (event->type() == QEvent::MouseButtonPress) {
        for (QWidget *w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
                w->setFocus(Qt::MouseFocusReason);
                break;
            }
        }
    }
    QMouseEvent forwarded(event->type(), target->mapFromGlobal(global), event->scenePosition(), global,
                          event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
    QApplication::sendEvent(target, &forwarded);
    event->accept();
}

void TToastCard::resume()
{
    if (!m_paused || m_dismissing)
        return;
    if (m_holdTimer) {
        TScheduler::instance().cancel(m_holdTimer);
        m_holdTimer = 0;
    }
    m_holdLeftMs = std::max<qint64>(0, m_holdLeftMs - (TScheduler::instance().nowMs() - m_pausedAtMs));
    m_paused = false;
    schedule(m_remainingMs);
}

void TToastCard::dismiss()
{
    if (m_dismissing)
        return;
    m_dismissing = true;
    if (m_timer) {
        TScheduler::instance().cancel(m_timer);
        m_timer = 0;
    }
    if (m_holdTimer) {
        TScheduler::instance().cancel(m_holdTimer);
        m_holdTimer = 0;
    }
    fadeTo(0.0, [this] {
        emit dismissed();
        deleteLater();
    });
}

void TToastCard::fadeTo(double value, std::function<void()> done)
{
    m_fade->stop();
    disconnect(m_fade, &QVariantAnimation::finished, this, nullptr);
    m_fade->setStartValue(m_opacity->opacity());
    m_fade->setEndValue(value);
    m_fade->setDuration(TMotion::durationMs(fadeMs));
    if (done)
        connect(m_fade, &QVariantAnimation::finished, this, std::move(done));
    m_fade->start();
}
