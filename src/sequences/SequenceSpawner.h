#pragma once
#include "core/containers/SharedCString.h"
#include "platform/Types.h"

class Sequence;
class SequenceAction;
class SequenceSystem;
class SequenceTrack;

// Builds a sequence from script calls: begin it, append tracks, append
// actions by class name and set their parameters from text, then end it,
// which lays every track out in time and hands the sequence to the system.
// The layout turns wait actions into gaps and moves everything after an
// action without duration onto a track of its own, so the next action
// starts with it. One program-wide instance (scripts: gSequenceSpawner).
// Main thread.
class SequenceSpawner
{
public:
    SequenceSpawner() = default;
    virtual ~SequenceSpawner();
    SequenceSpawner(const SequenceSpawner&) = delete;
    SequenceSpawner& operator=(const SequenceSpawner&) = delete;

    static SequenceSpawner& GetInstance();

    virtual const char* GetClassName() const { return "SequenceSpawner"; }

    // Discards an unfinished sequence and starts a new one of that name.
    void BeginSequenceSpawn(const char* name);
    // The name is not stored.
    void AppendTrack(const char* name);
    // Creates the action through the class factory and appends it to the
    // current track. False, with a warning, for an unknown class or when the
    // spawn has no track yet.
    bool AppendAction(const char* className);
    // Sets a parameter of the current action from text; the outcome is not
    // reported.
    void AppendActionParam(const char* paramName, const char* valueText);
    // Lays the tracks out and hands the sequence to `system` (the program's
    // when null); a sequence whose exact name the system has is discarded.
    void EndSequenceSpawn(SequenceSystem* system = nullptr);
    // Nothing sets it: always null.
    const char* GetLuaSequenceFilename() const { return m_fileName.IsEmpty() ? nullptr : m_fileName.c_str(); }

    // The sequence being built, or null.
    Sequence* GetSpawningSequence() const { return m_sequence; }

private:
    void LayOutTracks();

    Sequence* m_sequence = nullptr;
    SequenceTrack* m_track = nullptr;
    SequenceAction* m_action = nullptr;
    SharedCString m_fileName;
};

// The program's spawner.
SequenceSpawner& GetSequenceSpawner();
