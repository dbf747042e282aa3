#include "qo_widgets/base/t_motion.h"

#include <algorithm>

namespace {
bool &instantRef()
{
    static bool instant = false;
    return instant;
}
} // namespace

bool TMotion::instant()
{
    return instantRef();
}

void TMotion::setInstant(bool instant)
{
    instantRef() = instant;
}

int TMotion::durationMs(int ms)
{
    // One millisecond, not none: an animation of no length that starts again from its end
    // value emits no valueChanged (Qt emits on a change only), so its followers would keep
    // the start value. One of a millisecond ends on the next animation tick.
    return instantRef() ? std::min(ms, 1) : ms;
}
