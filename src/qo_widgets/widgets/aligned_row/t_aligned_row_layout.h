#pragma once

#include "qo_widgets/widgets/aligned_row/t_aligned_row_engine.h"

#include <QLayout>
#include <QList>

// A layout of a left and a right group of widgets over one or more rows; its height
// depends on its width.
class TAlignedRowLayout : public QLayout
{
    Q_OBJECT

public:
    explicit TAlignedRowLayout(QWidget *parent = nullptr);
    ~TAlignedRowLayout() override;

    void addLeft(QWidget *widget);
    void addRight(QWidget *widget);
    void setSettings(const TAlignedRowSettings &settings);
    const TAlignedRowSettings &settings() const { return m_settings; }
    bool isRight(int index) const;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect &rect) override;

    // The placement for a width, in item order (hidden children have empty rects).
    TAlignedRowResult compute(int width) const;

private:
    struct Entry
    {
        QLayoutItem *item;
        bool isRight;
    };
    QList<Entry> m_entries;
    TAlignedRowSettings m_settings;
};
