/*
 * Builds the centred message that stands in for a list's rows, either empty or error, from an
 * icon, a title and a text. The two static builders are the way in, as the constructor is private.
 * Colours and fonts come from applyLook(), which runs once at construction and is handed to a
 * theme watcher, while applyWidth() decides on construction and on each resize whether icon and
 * title are shown.
 */
#include "qo_widgets/widgets/list/t_list_message.h"

#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_theme_watcher.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// A 64-pixel outline: an inbox tray, or a circled exclamation mark.
class MessageIcon : public QWidget
{
public:
    MessageIcon(bool error, QWidget *parent) : QWidget(parent), m_error(error) { setFixedSize(64, 64); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The scheme is read on each paint, so a plain update() is enough to recolour the icon.
        const TColorScheme &scheme = ViewContextX::colorScheme(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(m_error ? scheme.error.color() : scheme.onSurfaceVariant, 4);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        if (m_error) {
            // With the pen 4 wide, the ring reaches from 6 to 58 and stays inside the 64-pixel
            // square.
            p.drawEllipse(QRectF(8, 8, 48, 48));
            p.drawLine(QPointF(32, 20), QPointF(32, 36));
            // The round cap turns this single point into the dot of the exclamation mark.
            p.drawPoint(QPointF(32, 45));
            return;
        }
        p.drawRoundedRect(QRectF(10, 12, 44, 40), 4, 4);
        QPainterPath tray;
        tray.moveTo(10, 36);
        tray.lineTo(22, 36);
        tray.lineTo(26, 42);
        tray.lineTo(38, 42);
        tray.lineTo(42, 36);
        tray.lineTo(54, 36);
        p.drawPath(tray);
    }

private:
    bool m_error;
};

} // namespace

TListMessage *TListMessage::buildEmptyState(QWidget *parent)
{
    auto *message = new TListMessage(Kind::empty, QStringLiteral("No data available"),
                                     QStringLiteral("No items found"), parent);
    message->setObjectName(QStringLiteral("list_empty_message"));
    return message;
}

TListMessage *TListMessage::buildErrorState(const QString &details, QWidget *parent)
{
    auto *message = new TListMessage(Kind::error, QStringLiteral("An error occurred"), details, parent);
    message->setObjectName(QStringLiteral("list_error_message"));
    return message;
}

TListMessage::TListMessage(Kind kind, const QString &title, const QString &text, QWidget *parent)
    : QWidget(parent),
      m_kind(kind),
      m_icon(new MessageIcon(kind == Kind::error, this)),
      m_title(new QLabel(title, this)),
      m_text(new QLabel(text, this))
{
    for (QLabel *label : {m_title, m_text}) {
        label->setTextFormat(Qt::PlainText); // details come from outside
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    applyLook();
    new TThemeWatcher(this, [this] { applyLook(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 24, 16, 24);
    layout->setSpacing(8);
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
    // No resize event has arrived yet, so the starting width decides the first form.
    applyWidth(width());
}

void TListMessage::applyLook()
{
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    m_title->setFont(ViewContextX::font(this, 18, QFont::Medium));
    m_text->setFont(ViewContextX::font(this, 14, QFont::Normal));
    // Starting from the label's own palette changes the text colour alone and keeps its other
    // roles.
    QPalette muted = m_text->palette();
    muted.setColor(QPalette::WindowText, scheme.onSurfaceVariant);
    m_text->setPalette(muted);
    QPalette normal = m_title->palette();
    normal.setColor(QPalette::WindowText, scheme.onSurface);
    m_title->setPalette(normal);
    m_icon->update();
}

bool TListMessage::isFull() const
{
    // isHidden() tells the title's own state, so the answer holds even while the message itself is
    // not on screen; isVisible() would be false then.
    return !m_title->isHidden();
}

void TListMessage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth(event->size().width());
}

void TListMessage::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
}

void TListMessage::applyWidth(int width)
{
    // An error keeps its icon and title at any width. An empty message loses them at 250 and has
    // them again at 251.
    const bool full = m_kind == Kind::error || width > 250;
    // Icon and title must both already match before the work is skipped, which spares a new layout
    // on resizes that do not cross the limit.
    if (full == isFull() && m_icon->isHidden() == !full)
        return;
    m_icon->setVisible(full);
    m_title->setVisible(full);
}
