#pragma once

#include "qo_widgets/helpers/t_focus_node.h"

#include <QMetaObject>
#include <QPointer>

class QObject;

// What a focusable control is given: a focus node owned by its parent, or none.
struct TFocusMixin
{
    TFocusNode *focusNode = nullptr;
};

// The focus node in use (the given one or one of its own) and whether it has focus.
class TFocusStateMixin
{
public:
    virtual ~TFocusStateMixin();

    TFocusNode *focusNode() const { return m_focusNode; }
    bool isFocused() const { return m_isFocused; }

protected:
    // Set once: a second start is a programming error.
    void startFocus(TFocusNode *given, QObject *owner);
    void disposeFocus();
    virtual void onFocusChanged(bool /*isFocused*/) {}

private:
    QPointer<TFocusNode> m_focusNode;
    bool m_shouldDisposeFocusNode = false;
    bool m_started = false;
    bool m_isFocused = false;
    QMetaObject::Connection m_connection;
};
