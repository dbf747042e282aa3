#pragma once

#include <QColor>
#include <QFont>
#include <QLayoutItem>
#include <QStaticText>
#include <QString>

// A plain-text cell of a table row, laid out like a word-wrapped label but
// painted by its row: a page of rows would otherwise cost a label (and its text
// document) per cell.
class TTableTextCell : public QLayoutItem
{
public:
    TTableTextCell(QString text, QFont font, QColor color, Qt::Alignment textAlign);

    const QString &text() const { return m_text; }
    Qt::Alignment textAlign() const { return m_textAlign; }
    const QFont &font() const { return m_font; }
    const QColor &color() const { return m_color; }
    // A new look in place (another theme). True when the font changed: the text is
    // measured again and its row must lay out anew.
    bool setLook(const QFont &font, const QColor &color);
    // A label stands over the cell while the user selects its text.
    void setCovered(bool covered) { m_covered = covered; }
    bool isCovered() const { return m_covered; }
    // True when the text shows on one line at `width`; it is then painted from its
    // laid-out form.
    bool fitsOneLine(int width) const;
    const QStaticText &staticText() const;
    // The text already laid out in this cell's font (shared with other cells showing it).
    void setShape(const QStaticText &shape);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override { m_rect = rect; }
    QRect geometry() const override { return m_rect; }
    bool isEmpty() const override { return false; }

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
    Qt::Alignment m_textAlign;
    QRect m_rect;
    bool m_covered = false;
    // Rows ask at their real width and, for their size hint, at a nominal one:
    // keep both.
    mutable int m_cachedWidth[2] = {-1, -1};
    mutable int m_cachedHeight[2] = {0, 0};
    mutable int m_nextSlot = 0;
    mutable QSize m_hint;
    // Laid out once: gives the single-line width and repaints without shaping again.
    mutable QStaticText m_static;
    mutable bool m_prepared = false;
};
