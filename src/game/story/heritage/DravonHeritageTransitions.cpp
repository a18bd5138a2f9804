#include "game/config/DravonHeritageState.h"
#include "game/story/heritage/DravonHeritageManager.h"

// The transition table of SetHeritageState: one bit per allowed new state.
namespace DravonHeritageTransitions
{
constexpr u32 Bit(u32 state)
{
    return 1u << state;
}

// clang-format off
constexpr u32 kAllowed[kHeritageStateCount] = {
    /* DEFAULT */ Bit(kHeritageStateSecuringPrep) | Bit(kHeritageStateSecure) | Bit(kHeritageStateSentToMuseum) |
        Bit(kHeritageStateDestroyed),
    /* SECURING_PREP */ Bit(kHeritageStateSecuring) | Bit(kHeritageStateDestroyed),
    /* SECURING */ Bit(kHeritageStateSecure) | Bit(kHeritageStateDestroyed),
    /* SECURE */ Bit(kHeritageStateEvacuatingPrep) | Bit(kHeritageStateSentToMuseum) | Bit(kHeritageStateStolen) |
        Bit(kHeritageStateDestroyed) | Bit(kHeritageStateBurningPrep),
    /* EVACUATING_PREP */ Bit(kHeritageStateEvacuating) | Bit(kHeritageStateDestroyed),
    /* EVACUATING */ Bit(kHeritageStateEvacuated),
    /* EVACUATED */ 0,
    /* SENT_TO_MUSEUM */ Bit(kHeritageStateDefault),
    /* BURNT */ 0,
    /* STOLEN */ Bit(kHeritageStateSecure),
    /* DESTROYED */ 0,
    /* UNKNOWN */ Bit(kHeritageStateSecure) | Bit(kHeritageStateStolen),
    // An item chosen for burning still lies in its container: it is lost with
    // it like any other, not left behind out of every container's list.
    /* BURNING_PREP */ Bit(kHeritageStateSecure) | Bit(kHeritageStateBurnt) | Bit(kHeritageStateDestroyed),
};
// clang-format on
} // namespace DravonHeritageTransitions

bool DravonHeritageManager::IsTransitionAllowed(u32 from, u32 to)
{
    if (from == to)
        return true;
    if (from >= kHeritageStateCount || to >= kHeritageStateCount)
        return false;
    return (DravonHeritageTransitions::kAllowed[from] & DravonHeritageTransitions::Bit(to)) != 0;
}
