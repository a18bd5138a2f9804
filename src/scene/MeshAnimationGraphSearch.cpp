#include "scene/MeshAnimationGraphSearch.h"

#include "core/log/GameConsole.h"
#include "scene/templates/MeshAnimationGraphState.h"

bool MeshAnimationGraphSearch::FindStateQueue(const DynarraySafe<MeshAnimationGraphState>& states, i32 from,
                                              i32 to, DynarraySafe<NameString>& stateQueue)
{
    const i32 stateCount = states.Size();
    if (from < 0 || from >= stateCount || to < 0 || to >= stateCount)
        return false;
    // Room for one entry per state up front, so that entries are written
    // without a capacity check in the common case.
    m_entries.Clear();
    if (m_entries.MaxSize < stateCount + 1 && !m_entries.SetCapacity(stateCount + 1))
        return false;

    // A state is marked when its first entry is queued and later entries for
    // it are not queued at all. Entries leave the queue in the order they
    // came, so the first entry of a state is the one a mark-when-taken search
    // would expand: the chain found and the entries logged are the same, with
    // far fewer entries. Locals rather than members, so that writing entries
    // cannot be taken to change the marks.
    u32 visited[kMaxStates / 32] = {};
    Entry* entries = m_entries.Data;
    i32 capacity = m_entries.MaxSize;
    i32 count = 0;
    entries[count++] = Entry{from, -1, -1};
    if (from < kMaxStates)
        visited[from >> 5] |= 1u << (from & 31);

    i32 reached = -1;
    for (i32 next = 0; next < count; ++next)
    {
        const i32 state = entries[next].state;
        if (state < 0 || state >= kMaxStates || state >= stateCount)
        {
            GameConsole::PrintErrorMessage(kChannelEngine,
                                           "Animation state table inconsistency or too many states");
            continue;
        }
        if (state == to)
        {
            reached = next;
            break;
        }
        const DynarraySafe<MeshAnimationGraphStateTransition>& transitions = states[state].m_transitions;
        for (i32 t = 0; t < transitions.Size(); ++t)
        {
            const i32 target = transitions[t].m_targetIndex;
            if (target >= 0 && target < kMaxStates)
            {
                const u32 bit = 1u << (target & 31);
                if ((visited[target >> 5] & bit) != 0)
                    continue;
                visited[target >> 5] |= bit;
            }
            if (count == capacity)
            {
                // Only entries for states outside the table overflow it.
                m_entries.CurrentSize = count;
                if (m_entries.Add(Entry{target, next, t}) < 0)
                    return false;
                entries = m_entries.Data;
                capacity = m_entries.MaxSize;
                ++count;
                continue;
            }
            entries[count++] = Entry{target, next, t};
        }
    }
    m_entries.CurrentSize = count;
    if (reached < 0)
        return false;

    // Walk back to the start; the start itself is not queued.
    for (i32 entry = reached; entries[entry].parent >= 0; entry = entries[entry].parent)
        stateQueue.Add(states[entries[entry].state].m_name);
    return true;
}
