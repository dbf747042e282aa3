#pragma once

#include <QFlags>

// Interaction states of a control, as its painter sees them.
enum class TControlState {
    none = 0,
    hovered = 1 << 0,
    pressed = 1 << 1,
    selected = 1 << 2,
    focused = 1 << 3,
    disabled = 1 << 4,
    error = 1 << 5,
};
Q_DECLARE_FLAGS(TControlStates, TControlState)
Q_DECLARE_OPERATORS_FOR_FLAGS(TControlStates)
