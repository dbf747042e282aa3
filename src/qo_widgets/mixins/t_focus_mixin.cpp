/*
 * Binds a control to one focus node, borrowed or created here, mirrors its focus flag and passes
 * each change to onFocusChanged until disposeFocus cuts the link.
 */
#include "qo_widgets/mixins/t_focus_mixin.h"

#include "qo_widgets/helpers/t_focus_node.h"

#include <stdexcept>

TFocusStateMixin::~TFocusStateMixin() = default;

void TFocusStateMixin::startFocus(TFocusNode *given, QObject *owner)
{
    if (m_started)
        throw std::logic_error("TFocusStateMixin: focus node already set");
    m_started = true;
    m_shouldDisposeFocusNode = !given;
    m_focusNode = given ? given : new TFocusNode(owner);
    m_connection = QObject::connect(m_focusNode, &TFocusNode::focusChanged, m_focusNode, [this](bool focus) {
        m_isFocused = focus;
        onFocusChanged(focus);
    });
}

void TFocusStateMixin::disposeFocus()
{
    // Disconnected before the delete, so a signal from the dying node can't reach the hook.
    QObject::disconnect(m_connection);
    if (m_shouldDisposeFocusNode && m_focusNode)
        delete m_focusNode.data();
    m_focusNode = nullptr;
}
