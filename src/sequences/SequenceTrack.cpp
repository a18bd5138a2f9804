/*
 * Plays a track's actions in list order against the sequence's time. m_currentIndex is the track's
 * whole playing state: -1 before the first update, then the action being played or waited for, and
 * finally the action count. Update moves it forward, while beginning and finishing an action go
 * through the SequenceSystem.
 */
#include "sequences/SequenceTrack.h"

#include "sequences/SequenceSystem.h"

static const RTTIRegistration<SequenceTrack> s_sequenceTrackRegistration;

void SequenceTrack::RegisterRTTI(RTTIClassBuilder<SequenceTrack>& builder)
{
    builder.Add("GroupName", &SequenceTrack::m_groupName);
    builder.Add("InGroupFlag", &SequenceTrack::m_inGroup);
    builder.Add("GroupLabelFlag", &SequenceTrack::m_groupLabel);
    builder.AddPolyPointerArray("Actions", &SequenceTrack::m_actions, nullptr,
                                SequenceAction::kRTTIClassName);
}

SequenceAction* SequenceTrack::GetCurrentAction() const
{
    return m_currentIndex >= 0 && m_currentIndex < m_actions.Size() ? m_actions[m_currentIndex] : nullptr;
}

// False means the action did not enter the list, so this track will not delete it.
bool SequenceTrack::AppendAction(SequenceAction* action)
{
    return action != nullptr && m_actions.Add(action) >= 0;
}

// Copies the pointers first and then trims this list from the back, so no remaining action has to
// shift. With 5 actions and `first` = 3, actions 3 and 4 are appended in that order, then 4 and 3
// are removed. The destination must be another track, since the size is read again on each step.
void SequenceTrack::MoveActionsFrom(i32 first, SequenceTrack& destination)
{
    for (i32 i = first; i < m_actions.Size(); ++i)
    {
        destination.m_actions.Add(m_actions[i]);
    }
    while (m_actions.Size() > first && first >= 0)
    {
        m_actions.RemoveAt(m_actions.Size() - 1);
    }
}

bool SequenceTrack::Update(float t, Sequence* sequence, bool skipping, SequenceSystem& system)
{
    const i32 count = m_actions.Size();
    if (m_currentIndex < 0)
    {
        // A track that joined after its sequence started begins at its first action.
        m_currentIndex = 0;
    }
    i32 index = m_currentIndex;
    while (index < count)
    {
        SequenceAction* action = m_actions[index];
        // A disabled action that has become current is passed over without waiting for its start
        // time. If it was the last, the loop ends and the answer is false at once.
        if (action->IsDisabled())
        {
            m_currentIndex = ++index;
            continue;
        }
        if (action->IsActive() && !action->Tick(t, sequence, skipping))
        {
            system.FinishSequenceAction(action, sequence, skipping);
            ++m_currentIndex;
        }
        if (m_currentIndex >= count)
        {
            return true;
        }
        SequenceAction* next = m_actions[m_currentIndex];
        // An active action here is the current one, still unfinished. The start test is strict: an
        // action starting at 0 does not begin at `t` = 0.
        if (next->IsActive() || !(t > next->GetStartTime()))
        {
            return true;
        }
        // An enabled action must be active after this call, because the loop returns to the same
        // index to tick it; one left inactive would be begun again without end.
        system.BeginSequenceAction(next, sequence, skipping);
        index = m_currentIndex;
    }
    return false;
}
