/*
 * Assembles one sequence at a time from a series of calls and passes it to the sequence system.
 * The current track and action point into the sequence being built, and each append call works on
 * whichever was added last. Start times are not set until the end call, which lays out all tracks
 * before the handover. Until then the spawner owns the sequence.
 */
#include "sequences/SequenceSpawner.h"

#include "core/log/GameConsole.h"
#include "reflection/ClassFactory.h"
#include "sequences/SequenceSystem.h"

#include <cstring>

namespace
{
// Recognises waits by exact class name, so a class derived from either one is laid out as an
// ordinary action.
bool IsWaitAction(const SequenceAction* action)
{
    const char* name = action->GetClassName();
    return std::strcmp(name, "LuaSequenceActionWait") == 0 || std::strcmp(name, "SequenceActionWait") == 0;
}
} // namespace

SequenceSpawner::~SequenceSpawner()
{
    delete m_sequence;
}

SequenceSpawner& SequenceSpawner::GetInstance()
{
    static SequenceSpawner s_spawner;
    return s_spawner;
}

SequenceSpawner& GetSequenceSpawner()
{
    return SequenceSpawner::GetInstance();
}

void SequenceSpawner::BeginSequenceSpawn(const char* name)
{
    delete m_sequence;
    m_sequence = new Sequence(name);
    // Both pointers referred to parts of the sequence just deleted.
    m_track = nullptr;
    m_action = nullptr;
}

void SequenceSpawner::AppendTrack(const char* name)
{
    (void)name;
    if (m_sequence == nullptr)
    {
        return;
    }
    auto* track = new SequenceTrack();
    if (!m_sequence->InsertTrack(track, m_sequence->GetTrackCount()))
    {
        delete track;
        return;
    }
    m_track = track;
}

bool SequenceSpawner::AppendAction(const char* className)
{
    // Cleared first, so that parameters following a failed append are dropped instead of changing
    // the previous action.
    m_action = nullptr;
    if (m_track == nullptr)
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "SequenceSpawner: action %s has no track to go to",
                                         className != nullptr ? className : "");
        return false;
    }
    RTTIPolyBaseClass* created = className != nullptr ? ClassFactory::Create(className) : nullptr;
    // The cast gives null for a class that exists but is no sequence action. That case, an unknown
    // class and a refused append share the branch below, where deleting a null pointer does
    // nothing.
    auto* action = dynamic_cast<SequenceAction*>(created);
    if (action == nullptr || !m_track->AppendAction(action))
    {
        delete created;
        GameConsole::PrintMessage(3, kChannelEngine, "Action %s not found in class factory! Ommiting...",
                                  className != nullptr ? className : "");
        return false;
    }
    m_action = action;
    return true;
}

void SequenceSpawner::AppendActionParam(const char* paramName, const char* valueText)
{
    if (m_action != nullptr)
    {
        m_action->SetPropertyFromString(paramName, valueText);
    }
}

// Runs a clock along each track. With A lasting 2, a wait of 1, B lasting 0 and C lasting 3, A
// starts at 0, the wait is removed, B starts at 3, and C also starts at 3 but on a new track.
void SequenceSpawner::LayOutTracks()
{
    // The count is read on every pass: splitting inserts tracks.
    for (i32 trackIndex = 0; trackIndex < m_sequence->GetTrackCount(); ++trackIndex)
    {
        SequenceTrack* track = m_sequence->GetTrack(trackIndex);
        float clock = 0.0f;
        const SequenceAction* previous = nullptr;
        i32 index = 0;
        while (index < track->GetActionCount())
        {
            SequenceAction* action = track->GetAction(index);
            if (IsWaitAction(action))
            {
                clock += action->GetDuration();
                track->DetachAction(index);
                delete action;
                // The index stays put, because the next action has moved into the place of the
                // removed wait.
                continue;
            }
            action->SetStartTime(clock);
            clock += action->GetDuration();
            if (previous != nullptr && previous->GetDuration() == 0.0f && index > 0)
            {
                // The action without duration stays active on this track for
                // as long as it likes; what follows starts with it.
                auto* split = new SequenceTrack();
                if (split != nullptr && m_sequence->InsertTrack(split, trackIndex + 1))
                {
                    track->MoveActionsFrom(index, *split);
                    track = split;
                    // Work continues on the new track with the same clock. Without this step the
                    // outer loop would visit that track again and set its times from zero.
                    ++trackIndex;
                    index = 0;
                }
                else
                {
                    delete split;
                }
            }
            previous = action;
            ++index;
        }
    }
}

void SequenceSpawner::EndSequenceSpawn(SequenceSystem* system)
{
    if (m_sequence != nullptr)
    {
        LayOutTracks();
        (system != nullptr ? *system : SequenceSystem::GetInstance()).AddSequence(m_sequence);
    }
    // The system now owns the sequence or has already deleted it, so no pointer to it may remain.
    m_sequence = nullptr;
    m_track = nullptr;
    m_action = nullptr;
}
