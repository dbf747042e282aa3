#pragma once

#include "qo_widgets/configs/theme/t_control_states.h"

// A value that depends on the interaction states: disabled wins over everything, then
// hovered, pressed or selected give the active value, else the normal one.
template<typename T>
struct TStateValue
{
    T normal{};
    T active{};
    T disabled{};

    T resolve(TControlStates states) const
    {
        if (states.testFlag(TControlState::disabled))
            return disabled;
        if (states.testFlag(TControlState::hovered) || states.testFlag(TControlState::pressed)
            || states.testFlag(TControlState::selected))
            return active;
        return normal;
    }
};

struct StateValueHelper
{
    template<typename T>
    static TStateValue<T> resolveState(T normal, T active, T disabled)
    {
        return {std::move(normal), std::move(active), std::move(disabled)};
    }
};
