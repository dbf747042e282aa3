#pragma once

#include "qo_widgets/configs/theme/t_dropdown_theme.h"
#include "qo_widgets/widgets/dropdown/t_dropdown_item.h"
#include "qo_widgets/widgets/dropdown/t_dropdown_overlay.h"
#include "qo_widgets/widgets/dropdown/t_dropdown_overlay_controller.h"

#include <QPointer>
#include <QWidget>

// A trigger (usually a TButton) that opens a small menu of entries: 200 ms after the
// pointer rests on it on a desktop-sized window, on a tap on a narrow one. Choosing an
// entry runs it and closes the menu; the menu closes 250 ms after the pointer left
// trigger and menu.
class TDropdown : public QWidget, public TDropdownOverlayController::Menu
{
    Q_OBJECT
public:
    static constexpr int showDelayMs = 200;

    TDropdown(QList<TDropdownItem> items, QWidget *child,
              TDropdownTriggerMode triggerMode = TDropdownTriggerMode::hover, QWidget *parent = nullptr);
    ~TDropdown() override;

    QWidget *child() const { return m_child; }
    TDropdownOverlay *menu() const { return m_menu; }
    bool isMenuShown() const { return m_menu != nullptr; }
    bool isHovered() const { return m_hovered; }

    // Opens the menu now (after closing every other one).
    void showMenu();
    void hideMenu() override;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool useTapOnly() const;
    void scheduleOverlayShow();
    void toggleDropdown();
    void placeMenu();
    TDropdownTheme theme() const;

    QList<TDropdownItem> m_items;
    QWidget *m_child;
    TDropdownTriggerMode m_triggerMode;
    QPointer<TDropdownOverlay> m_menu;
    bool m_hovered = false;
    quint64 m_showTimer = 0;
    // Watches every press while a tap-opened menu is open.
    class OutsideTaps : public QObject
    {
    public:
        explicit OutsideTaps(TDropdown *dropdown) : m_dropdown(dropdown) {}
        bool eventFilter(QObject *watched, QEvent *event) override;

    private:
        TDropdown *m_dropdown;
    };
    OutsideTaps m_outsideTaps{this};
    bool m_watchingTaps = false;
};
