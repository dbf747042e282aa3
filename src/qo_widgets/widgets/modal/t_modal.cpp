#include "qo_widgets/widgets/modal/t_modal.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_shadow_painter.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/mixins/t_focus_mixin.h"
#include "qo_widgets/mixins/t_popup_mixin.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/modal/t_modal_geometry.h"
#include "qo_widgets/widgets/overlay/t_overlay_layer.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace {
// The header title: one line, cut with an ellipsis, never pushing the close control out.
class ElidedTitle : public QWidget
{
public:
    ElidedTitle(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setAccessibleName(text);
    }
    QSize sizeHint() const override { return {0, fontMetrics().height()}; }
    QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }
    QString shownText() const { return fontMetrics().elidedText(m_text, Qt::ElideRight, width()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(ViewContextX::colorScheme(this).onSurface);
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
    }

private:
    QString m_text;
};

// The box absorbs every press inside it.
class Box : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ViewContextX::colorScheme(this).surface);
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};
} // namespace

TModal::TModal(const Config &config, std::function<void()> onClose, QWidget *window)
    : QWidget(window),
      m_config(config),
      m_onClose(std::move(onClose)),
      m_window(window),
      m_box(new Box(this)),
      m_boxLayout(new QVBoxLayout(m_box)),
      m_scroll(new QScrollArea(m_box))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Never a stop of its own, not even for a press on the box's empty area or on the
    // dimmed page: the keyboard stays on the control that holds it. It is given the
    // keyboard only while it has no control to give it to (Escape still reaches it).
    setFocusPolicy(Qt::NoFocus);
    m_boxLayout->setContentsMargins(0, 0, 0, 0);
    m_boxLayout->setSpacing(0);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No style sheet for this: one on an ancestor resets the palette of every control in the
    // body (a field's editor then paints the window's base colour over the field's fill).
    m_scroll->setAutoFillBackground(false);
    // The scrolling frame is no stop of its own for Tab: its controls are.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_mobileHeader = ViewContextX::isMobile(window);
    buildHeader();
    m_boxLayout->addWidget(m_scroll, 1);
    connect(TOverlayLayer::of(window), &TOverlayLayer::resized, this, &TModal::relayout);
    window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now != this && m_box->isAncestorOf(now)) {
            m_lastControl = now;
            m_lastPlace = now->mapTo(this, now->rect().center());
        }
        if (!now)
            QTimer::singleShot(0, this, &TModal::reclaimFocus);
    });
    new TThemeWatcher(this, [this] {
        // Crossing the mobile width changes the header's form.
        if (ViewContextX::isMobile(m_window) != m_mobileHeader) {
            m_mobileHeader = !m_mobileHeader;
            delete m_header;
            m_header = nullptr;
            m_closeControl = nullptr;
            buildHeader();
        }
        update();
        m_box->update();
    });
}

void TModal::buildHeader()
{
    const bool showClose = m_config.showCloseButton.value_or(false);
    if (!m_config.title && !showClose)
        return;
    m_header = new QWidget(m_box);
    auto *row = new QHBoxLayout(m_header);
    row->setSpacing(6);
    QWidget *title = m_config.title ? static_cast<QWidget *>(new ElidedTitle(*m_config.title, m_header))
                                    : new QWidget(m_header);
    if (m_config.title)
        title->setFont(ViewContextX::font(this, 18, QFont::Light));
    else
        title->setFixedSize(0, 0);
    m_backArrow = false;
    if (m_mobileHeader) {
        row->setContentsMargins(10, 15, 10, 10);
        if (showClose) {
            TIcon::Config back;
            back.icon = QStringLiteral("arrow_back_ios_new_rounded");
            back.size = 21;
            back.padding = QMarginsF(3, 3, 3, 1.2);
            back.borderRadius = 10;
            back.onTap = [this] { requestClose(); };
            m_closeControl = new TIcon(back, m_header);
            m_backArrow = true;
            row->addWidget(m_closeControl);
        }
        row->addWidget(title, 1);
    } else {
        row->setContentsMargins(25, 15, 15, 5);
        row->addWidget(title, 1);
        if (showClose) {
            m_closeControl = TIcon::close([this] { requestClose(); }, 20, std::nullopt, m_header);
            row->addWidget(m_closeControl);
        }
    }
    m_boxLayout->insertWidget(0, m_header);
}

void TModal::setBody(QWidget *body)
{
    m_body = body;
    auto *holder = new QWidget;
    auto *l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    if (body)
        l->addWidget(body);
    m_scroll->setWidget(holder);
    holder->installEventFilter(this);
    // setWidget turns the fill on, which would paint the page colour over the box and its
    // rounded corners.
    holder->setAutoFillBackground(false);
    relayout();
}

void TModal::setFooter(QWidget *footer)
{
    if (m_footer)
        m_footer->deleteLater();
    m_footer = footer;
    if (footer) {
        m_boxLayout->addWidget(footer);
        footer->installEventFilter(this);
    }
    relayout();
}

void TModal::relayout()
{
    const QSizeF window = m_window->size();
    setGeometry(QRect(QPoint(0, 0), m_window->size()));
    const double width = TModalGeometry::width(window.width(), m_config.width, m_config.fullscreen);
    const int w = int(std::min(width, std::max(0.0, window.width() - 15)));
    double contentH = 0;
    if (m_header)
        contentH += m_header->sizeHint().height();
    if (QWidget *inner = m_scroll->widget())
        contentH += inner->hasHeightForWidth() ? inner->heightForWidth(w) : inner->sizeHint().height();
    if (m_footer)
        contentH += m_footer->hasHeightForWidth() ? m_footer->heightForWidth(w) : m_footer->sizeHint().height();
    const QSizeF box = TModalGeometry::boxSize(window, width, contentH, m_config.fullscreen);
    const QPointF pos = TModalGeometry::boxPosition(window, box, ViewContextX::isDesktop(m_window));
    m_box->setGeometry(QRectF(pos, box).toRect());
}

bool TModal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &TModal::reclaimFocus);
    // The box was measured when the content came; fields that restyle once shown, or a
    // table fitting its rows, change the content's height afterwards.
    if (watched != m_window && event->type() == QEvent::LayoutRequest)
        QTimer::singleShot(0, this, &TModal::relayout);
    return false;
}

bool TModal::isTopmostDialog() const
{
    const QList<QWidget *> entries = TOverlayLayer::of(m_window)->entries();
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        if (auto *modal = qobject_cast<TModal *>(*it); modal && modal->isVisible())
            return modal == this;
    return false;
}

void TModal::reclaimFocus()
{
    if (!isVisible() || !m_window->isActiveWindow() || !isTopmostDialog())
        return;
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == this || isAncestorOf(focus)))
        return;
    // A popup or a toast opened above the dialog keeps what it took.
    if (focus && focus->window() == m_window) {
        const QList<QWidget *> entries = TOverlayLayer::of(m_window)->entries();
        for (qsizetype i = entries.indexOf(this) + 1; i < entries.size(); ++i)
            if (entries[i] == focus || entries[i]->isAncestorOf(focus))
                return;
    }
    settleFocus();
}

void TModal::settleFocus()
{
    const QList<QWidget *> stops = tabStops(m_box);
    if (m_lastControl && stops.contains(m_lastControl.data())) {
        m_lastControl->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_lastControl && m_box->isAncestorOf(m_lastControl))
        if (QWidget *beside = stopBeside(m_lastControl, stops, true)) {
            beside->setFocus(Qt::OtherFocusReason);
            return;
        }
    // Gone (a rebuilt part of the body): the stop nearest where it stood.
    QWidget *nearest = nullptr;
    if (!m_lastPlace.isNull()) {
        qint64 best = std::numeric_limits<qint64>::max();
        for (QWidget *stop : stops) {
            const QPoint d = stop->mapTo(this, stop->rect().center()) - m_lastPlace;
            const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
            if (distance < best) {
                best = distance;
                nearest = stop;
            }
        }
    }
    if (nearest)
        nearest->setFocus(Qt::OtherFocusReason);
    else
        focusFirstControl();
}

QWidget *TModal::stopBeside(QWidget *from, const QList<QWidget *> &stops, bool next) const
{
    if (stops.isEmpty())
        return nullptr;
    QWidget *w = from;
    for (qsizetype guard = 0; guard < 100000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            break;
        if (stops.contains(w))
            return w;
    }
    return nullptr;
}

void TModal::requestClose()
{
    if (m_onClose) {
        const auto onClose = m_onClose;
        onClose();
    }
}

void TModal::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The standard dialog barrier: black at 54 %.
    p.fillRect(rect(), QColor(0, 0, 0, 138));
    TShadowPainter::paintElevation(p, QRectF(m_box->geometry()), 12, 12, QColor(0, 0, 0, 90));
}

void TModal::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_config.persistent && !m_held)
        requestClose();
}

QList<QWidget *> TModal::tabStops(QWidget *root)
{
    QList<QWidget *> stops;
    if (!root)
        return stops;
    const auto isStop = [root](QWidget *w) {
        return w->isVisibleTo(root) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
    };
    QList<QWidget *> candidates;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (isStop(w))
            candidates.append(w);
    if (candidates.isEmpty())
        return stops;
    QWidget *w = candidates.first();
    for (qsizetype guard = 0; guard < 100000; ++guard) {
        if (candidates.contains(w) && !stops.contains(w))
            stops.append(w);
        w = w->nextInFocusChain();
        if (!w || w == candidates.first())
            break;
    }
    for (QWidget *c : candidates)
        if (!stops.contains(c))
            stops.append(c);
    return stops;
}

namespace {
// An input the user can change: a toolkit input (a read-only text field only when it
// opens a picker, as a select or a date picker does) or a plain editable one.
bool isChangeableInput(QWidget *stop, const QWidget *root)
{
    for (QWidget *w = stop; w && w != root; w = w->parentWidget()) {
        if (dynamic_cast<TFocusStateMixin *>(w)) {
            if (auto *editor = qobject_cast<QLineEdit *>(stop); editor && editor->isReadOnly())
                return dynamic_cast<TPopupMixin *>(w) != nullptr;
            return true;
        }
    }
    if (auto *editor = qobject_cast<QLineEdit *>(stop))
        return !editor->isReadOnly();
    if (auto *editor = qobject_cast<QAbstractSpinBox *>(stop))
        return !editor->isReadOnly();
    if (auto *editor = qobject_cast<QTextEdit *>(stop))
        return !editor->isReadOnly();
    if (auto *editor = qobject_cast<QPlainTextEdit *>(stop))
        return !editor->isReadOnly();
    return qobject_cast<QComboBox *>(stop) != nullptr;
}
} // namespace

void TModal::focusFirstControl()
{
    // The window's focus child: an inactive window has none in QApplication's sense.
    QWidget *focus = window()->focusWidget();
    if (focus && m_box->isAncestorOf(focus))
        return;
    QWidget *bodyRoot = m_scroll->widget();
    const QList<QWidget *> body = tabStops(bodyRoot);
    QWidget *to = nullptr;
    for (QWidget *stop : body)
        if (isChangeableInput(stop, bodyRoot)) {
            to = stop;
            break;
        }
    if (!to && m_footer)
        to = tabStops(m_footer).value(0);
    if (!to)
        to = body.value(0);
    if (!to && m_closeControl && m_closeControl->isEnabled() && (m_closeControl->focusPolicy() & Qt::TabFocus))
        to = m_closeControl;
    if (to)
        to->setFocus(Qt::TabFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

bool TModal::focusNextPrevChild(bool next)
{
    // Hidden as it closes: the keyboard goes on in the window as it would without it,
    // not onto the dialog's own controls, which are going too.
    if (!isVisible())
        return QWidget::focusNextPrevChild(next);
    // Tab cycles through the dialog's own controls: the page behind it is out of reach
    // while it is open, as it is for the pointer.
    const QList<QWidget *> stops = tabStops(m_box);
    if (stops.isEmpty())
        return true;
    QWidget *focus = QApplication::focusWidget();
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    const qsizetype at = stops.indexOf(focus);
    if (at < 0 && focus && m_box->isAncestorOf(focus)) {
        // Hidden or disabled with the keyboard: on from its place, not from the top.
        if (QWidget *beside = stopBeside(focus, stops, next)) {
            beside->setFocus(reason);
            return true;
        }
    }
    qsizetype to;
    if (at < 0)
        to = next ? 0 : stops.size() - 1;
    else
        to = (at + (next ? 1 : stops.size() - 1)) % stops.size();
    stops.at(to)->setFocus(reason);
    return true;
}

void TModal::keyPressEvent(QKeyEvent *event)
{
    // Escape closes every dialog as its close control does, a form's too: only a stray
    // tap on the dimmed page leaves a persistent one open. A held one stays.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (!m_held)
            requestClose();
        return;
    }
    QWidget::keyPressEvent(event);
}
