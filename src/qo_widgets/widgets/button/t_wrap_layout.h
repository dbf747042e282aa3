/*
 * A QLayout whose height depends on its width, with row breaking kept in one private pass that
 * both measures and places.
 */
#pragma once

#include <QLayout>
#include <QList>

// Lays its items out in rows that wrap, each row aligned by the layout's alignment.
class TWrapLayout : public QLayout
{
public:
    explicit TWrapLayout(QWidget *parent = nullptr, int spacing = 0, int runSpacing = 0);
    ~TWrapLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    // value() gives null for an index out of range, as QLayout expects of itemAt.
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return doLayout(QRect(0, 0, width, 0), true); }
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Returns the total height including margins; with testOnly set, no item is moved.
    int doLayout(const QRect &rect, bool testOnly) const;

    QList<QLayoutItem *> m_items;
    int m_spacing;
    int m_runSpacing;
};
