// runner_state.h: the procedure runner's share of the session state.
#pragma once

namespace zolv {

/** Depth, row lists, resume points, run counter and procedure context of the runner. */
struct RunnerState {
};

} // namespace zolv
