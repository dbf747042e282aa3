#pragma once

#include "qo_widgets/configs/theme/t_key_value_theme.h"
#include "qo_widgets/widgets/key_value_section/t_key_value.h"

#include <QLayout>
#include <QList>

// The grid form of a key-value section: cells packed into balanced rows, each
// cell given its share of the row by its natural width; cells of a row share
// the row's height and touch.
class TKeyValueGridLayout : public QLayout
{
    Q_OBJECT

public:
    TKeyValueGridLayout(TKeyValueTheme theme, QList<TKeyValue> items, QWidget *parent = nullptr);
    ~TKeyValueGridLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override { return QSize(0, 0); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect &rect) override;

    // The cells' rectangles for a width, in item order.
    QList<QRect> arrange(int width, int *height) const;

private:
    TKeyValueTheme m_theme;
    QList<TKeyValue> m_pairs;
    QList<QLayoutItem *> m_items;
};
