#pragma once

#include "qo_widgets/layouts/navigation/t_sidebar_item.h"

#include <QWidget>

// The label bubble of a minified menu entry without children; a click on it navigates.
class TSidebarTooltip : public QWidget
{
    Q_OBJECT
public:
    static constexpr int shadowMargin = 10;

    TSidebarTooltip(const QString &text, const TSidebarItem &item, QWidget *window);

    QString text() const { return m_text; }
    // Its top-left corner (of the bubble) at this window point.
    void placeAt(const QPoint &topLeft);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_text;
    TSidebarItem m_item;
    QRectF m_textRect;
};
