#pragma once

#include <QLayout>
#include <QList>

// Wraps its widgets into lines; `TGridCol` children are sized to their span at
// the breakpoint of the layout's width, other children keep their own width.
class TGridRowLayout : public QLayout
{
    Q_OBJECT

public:
    explicit TGridRowLayout(QWidget *parent = nullptr);
    ~TGridRowLayout() override;

    void setAlignments(Qt::Alignment lineAlignment, Qt::Alignment crossAlignment);

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect &rect) override;

    // The cells' rectangles for a width (relative to the layout), in item order.
    QList<QRect> arrange(int width, int *height) const;

private:
    QList<QLayoutItem *> m_items;
    Qt::Alignment m_lineAlignment = Qt::AlignLeft;
    Qt::Alignment m_crossAlignment = Qt::AlignTop;
};
