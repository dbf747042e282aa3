#include "qo_widgets/base/t_motion.h"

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
    return instantRef() ? 0 : ms;
}
