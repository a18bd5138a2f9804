/*
 * Maps go-to modes through stateless switches, in which a number outside the enum is accepted and
 * moves as a walk.
 */
#include "game/movement/DravonGoToMode.h"

#include "game/movement/DravonMovementState.h"

i32 DravonGoToMode::LocomotionOf(i32 mode)
{
    switch (mode)
    {
    case RUN:
    case RUN_UP:
    case RUN_DOWN:
        return DravonLocomotion::Run;
    case SLOWWALK:
    case SLOWWALK_UP:
    case SLOWWALK_DOWN:
        return DravonLocomotion::SlowWalk;
    default:
        return DravonLocomotion::Walk;
    }
}

bool DravonGoToMode::Runs(i32 mode)
{
    // These must stay the same three modes that LocomotionOf maps to Run, or the two answers
    // disagree.
    return mode == RUN || mode == RUN_UP || mode == RUN_DOWN;
}

i32 DravonGoToMode::LowerRun(i32 mode)
{
    switch (mode)
    {
    case RUN:
        return WALK;
    case RUN_UP:
        return WALK_UP;
    case RUN_DOWN:
        return WALK_DOWN;
    // Lowering twice is harmless: RUN_UP gives WALK_UP, which comes back unchanged here.
    default:
        return mode;
    }
}
