/*
 * Declares an entry that paints its icon and text itself, without child widgets. Mouse and
 * keyboard both end in handleTap(), and hover state goes to the shared controller.
 */
#pragma once

#include "qo_widgets/configs/theme/t_dropdown_theme.h"
#include "qo_widgets/widgets/dropdown/t_dropdown_item.h"

#include <QWidget>

// One entry of an open menu: icon and text, brighter under the pointer.
class TDropdownOverlayItem : public QWidget
{
    Q_OBJECT
public:
    TDropdownOverlayItem(TDropdownItem item, TDropdownTheme theme, QWidget *parent = nullptr);
    ~TDropdownOverlayItem() override;

    const TDropdownItem &item() const { return m_item; }
    bool isHovered() const { return m_hovered; }
    void handleTap();

    // Room for icon, spacing and text on one line, plus the theme's padding.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool useTapOnly() const { return false; } // a desktop program: entries always report hover
    void cancelExit();

    TDropdownItem m_item;
    TDropdownTheme m_theme;
    bool m_hovered = false;
    // Handle of the delayed leave report; 0 while none is pending. A new enter or leave cancels
    // it, as does the destructor.
    quint64 m_exitTimer = 0;
};
