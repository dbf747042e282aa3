#pragma once

// How the toolkit moves: its animations, and a button's one-second guard against a second
// press. Tests make both instant, so that they wait on what is shown rather than on time.
namespace TMotion {

// False unless set: animations run their time and a button takes one press a second.
bool instant();
void setInstant(bool instant);

// How long an animation of `ms` runs: until the next animation tick when instant. Not for
// animations that loop until stopped (a spinner, a shimmer), which would spin.
int durationMs(int ms);

} // namespace TMotion
