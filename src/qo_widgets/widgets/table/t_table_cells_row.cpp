/*
 * Paints a row's text cells itself instead of giving each a widget; the layout places them as
 * plain items and the row reads back their geometry. A left press on a text creates a label over
 * it, marks the cell covered so that painting and hit tests skip it, and passes mouse events on
 * until the release. Look changes and resizes have to reach both the text cells and the labels
 * already made.
 */
#include "qo_widgets/widgets/table/t_table_cells_row.h"

#include "qo_widgets/helpers/wrapped_text.h"
#include "qo_widgets/widgets/table/t_table_text_cell.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

TTableCellsRow::TTableCellsRow(QList<TTableColumnWidth> widths, QWidget *parent)
    : QWidget(parent), m_cells(new TTableCellsLayout(std::move(widths), this))
{
    // Move events are needed with no button held, for the cursor change over text.
    setMouseTracking(true);
}

void TTableCellsRow::addWidget(QWidget *widget, const TTableCellsLayout::Cell &cell)
{
    m_cells->addCell(widget, cell);
}

void TTableCellsRow::addText(TTableTextCell *text, const TTableCellsLayout::Cell &cell)
{
    m_cells->addCellItem(text, cell);
    m_texts.append(text);
    // Painted text is no widget of its own, so the row's accessible name carries it, rebuilt from
    // all the texts on each addition.
    setAccessibleName(texts().join(QStringLiteral(", ")));
}

QStringList TTableCellsRow::texts() const
{
    QStringList out;
    out.reserve(m_texts.size());
    for (const TTableTextCell *t : m_texts)
        out.append(t->text());
    return out;
}

TTableTextCell *TTableCellsRow::textAt(int index) const
{
    QLayoutItem *item = m_cells->itemAt(index);
    for (TTableTextCell *t : m_texts)
        if (t == item)
            return t;
    return nullptr;
}

void TTableCellsRow::setTextLook(const QFont &font, const QColor &color)
{
    bool measured = false;
    // setLook stands left of the ||, so it runs for each cell; the other way round, the first true
    // would skip the rest.
    for (TTableTextCell *t : std::as_const(m_texts))
        measured = t->setLook(font, color) || measured;
    for (const auto &[text, label] : std::as_const(m_covers)) {
        label->setFont(font);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, color);
        label->setPalette(pal);
    }
    if (measured)
        m_cells->invalidate();
    update();
}

void TTableCellsRow::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    for (const TTableTextCell *t : std::as_const(m_texts)) {
        const QRect r = t->geometry();
        if (t->isCovered() || !r.intersects(event->rect()))
            continue;
        p.setFont(t->font());
        p.setPen(t->color());
        if (!t->fitsOneLine(r.width())) {
            WrappedText::draw(p, QRectF(r), t->text(), t->textAlign() | Qt::AlignVCenter);
            continue;
        }
        const QStaticText &text = t->staticText();
        const QSizeF size = text.size();
        // Static text is drawn from its top left corner, so the alignment is worked out here: in a
        // cell at x 105, 90 wide, a text 30 wide starts at 165 when right-aligned and at 135 when
        // centred.
        qreal x = r.x();
        if (t->textAlign() & Qt::AlignRight)
            x = r.x() + r.width() - size.width();
        else if (t->textAlign() & Qt::AlignHCenter)
            x = r.x() + (r.width() - size.width()) / 2;
        p.drawStaticText(QPointF(x, r.y() + (r.height() - size.height()) / 2), text);
    }
}

TTableTextCell *TTableCellsRow::textUnder(const QPoint &pos) const
{
    for (TTableTextCell *t : m_texts)
        if (!t->isCovered() && t->geometry().contains(pos))
            return t;
    return nullptr;
}

void TTableCellsRow::forward(QMouseEvent *event)
{
    // The label expects positions in its own coordinates. m_pressed must be set before this is
    // called.
    QMouseEvent copy(event->type(), m_pressed->mapFrom(this, event->position()), event->globalPosition(),
                     event->button(), event->buttons(), event->modifiers());
    QApplication::sendEvent(m_pressed, &copy);
}

void TTableCellsRow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed) {
        forward(event);
        return;
    }
    if (textUnder(event->position().toPoint()))
        setCursor(Qt::IBeamCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void TTableCellsRow::mousePressEvent(QMouseEvent *event)
{
    TTableTextCell *text = textUnder(event->position().toPoint());
    if (!text || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // This row holds the press; the label gets it and what follows until the release.
    m_pressed = cover(text);
    forward(event);
}

void TTableCellsRow::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Forwarded before the pointer is cleared, since forward() sends to m_pressed.
    forward(event);
    m_pressed = nullptr;
}

void TTableCellsRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The labels are not layout items, so they are moved by hand to the places the layout gave
    // their cells.
    for (const auto &[text, label] : std::as_const(m_covers))
        label->setGeometry(text->geometry());
}

QLabel *TTableCellsRow::cover(TTableTextCell *text)
{
    auto *label = new QLabel(text->text(), this);
    // Without this QLabel guesses the format and could render a cell's text as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(text->textAlign() | Qt::AlignVCenter);
    label->setFont(text->font());
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, text->color());
    label->setPalette(pal);
    label->setGeometry(text->geometry());
    text->setCovered(true);
    m_covers.append({text, label});
    unsetCursor();
    // A child made after its parent is shown stays hidden until show() is called.
    label->show();
    update(text->geometry());
    return label;
}
