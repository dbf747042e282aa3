#pragma once

#include "qo_widgets/configs/values/t_popup_alignment.h"
#include "qo_widgets/configs/values/t_popup_layout_info.h"
#include "qo_widgets/mixins/t_popup_overlay_child.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class TOverlayLayer;

// A floating panel attached to a control (its target), shown in the window's overlay
// layer. The control inherits this and overrides the hooks it needs.
class TPopupMixin
{
public:
    explicit TPopupMixin(QWidget *control);
    virtual ~TPopupMixin();
    TPopupMixin(const TPopupMixin &) = delete;
    TPopupMixin &operator=(const TPopupMixin &) = delete;

    // Makes target (the control itself by default) the widget the popup attaches to.
    void buildWithDropdownTarget(QWidget *target);
    QWidget *popupTarget() const;

    virtual void showPopup();
    virtual void hidePopup();
    void togglePopup();
    bool isPopupOpen() const { return m_open; }

    // Hooks.
    virtual QWidget *getContentWidget(QWidget *parent);
    virtual double contentMinWidth() const { return 100; }
    virtual double contentMaxWidth() const;
    virtual double contentMaxHeight() const;
    virtual bool shouldCenteredOverlay() const;
    virtual TPopupAlignment popupAlignment() const { return TPopupAlignment::bottomLeft; }
    // True: the overlay is stacked right above the overlay holding its target (a dialog
    // opened later covers it); false: above every overlay open now.
    virtual bool stacksWithTarget() const { return false; }
    virtual TPopupOverlayChild *buildAnchoredOverlayChild(const TPopupLayoutInfo &layout);
    virtual TPopupOverlayChild *buildCenteredOverlayChild(const TPopupLayoutInfo &layout);
    // The panel: a card holding the content and a close icon at its top-right corner.
    virtual QWidget *buildContentWidget();

    TPopupLayoutInfo popupLayoutInfo() const;
    TPopupOverlayChild *overlayChild() const { return m_child; }
    // The panel's content box (the content key), while open.
    QWidget *popupContentBox() const { return m_contentBox; }

protected:
    QWidget *popupControl() const { return m_control; }
    void relayoutPopup();
    // Shows or hides the overlay child without any override (what the default steps do).
    void showOverlayChild();
    void hideOverlayChild();

private:
    class Tracker;
    void rebuildChild();

    QWidget *m_control;
    QPointer<QWidget> m_target;
    QPointer<TPopupOverlayChild> m_child;
    QPointer<QWidget> m_contentBox;
    bool m_open = false;
    bool m_centred = false;
    std::unique_ptr<Tracker> m_tracker;
};
