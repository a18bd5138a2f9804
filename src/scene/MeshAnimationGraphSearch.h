#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class MeshAnimationGraphState;

// The shortest chain of transitions between two states of an animation
// graph, found breadth-first. Transitions are tried in list order, so among
// chains of equal length the one whose transitions come first in the earlier
// states wins. At most kMaxStates states take part: an entry whose state
// index is outside 0..kMaxStates-1 (an unresolved target, or a graph too
// large) is logged and skipped.
//
// The search keeps its entry queue between runs, so repeated searches do not
// allocate. One search object per thread.
class MeshAnimationGraphSearch
{
public:
    static constexpr i32 kMaxStates = 1024;

    // Searches from state `from` to state `to` (indexes into `states`) and,
    // when `to` is reachable, appends to `stateQueue` the names of the states
    // along the chain from `to` back to the state after `from` (so the last
    // element is the next state to reach). False, `stateQueue` untouched,
    // when `to` cannot be reached or either index is not a state.
    bool FindStateQueue(const DynarraySafe<MeshAnimationGraphState>& states, i32 from, i32 to,
                        DynarraySafe<NameString>& stateQueue);

private:
    // One state reached: how (the parent entry and its transition).
    struct Entry
    {
        i32 state;
        i32 parent;
        i32 transition;
    };

    Dynarray<Entry> m_entries;
};
