#pragma once
#include "core/containers/Dynarray.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "scene/entities/Entity.h"

class ScriptCallInterface;

// Flags of script-side scheduling (script constants): the clock a call runs on
// and whether it repeats.
inline constexpr u32 SCRIPTCALL_GAMETIME = 0;
inline constexpr u32 SCRIPTCALL_REPEAT = 1;
inline constexpr u32 SCRIPTCALL_GAMEPLAYTIME = 4;
inline constexpr u32 SCRIPTCALL_SYSTEMTIME = 8;

// Flag bits of a scheduled entry.
inline constexpr u32 kScheduledRepeat = 0x1;
inline constexpr u32 kScheduledScriptText = 0x2; // clear: an entity callback
inline constexpr u32 kScheduledEntityBound = 0x80000000u;

// One scheduled call. The text is owned by the scheduler that holds the entry.
struct ScheduledScriptCall
{
    Time DueTime;
    SafePointer<Entity> Owner;
    char* Text = nullptr;
    i32 CallbackId = 0;
    u32 Flags = 0;
    // Seconds; the delay given when scheduled, reused by every repeat.
    float Interval = 0.0f;
};

// Runs script work at a later time of one clock: a script text, run globally or
// through an entity's script method "ScriptSchedulerHelper", or an entity
// callback with a numeric id, once or (entity-bound only) repeatedly. Entries
// stay sorted by due time; equal times run in the order they were scheduled.
// Entries of dead entities are dropped when due. Main thread only.
class ScriptSchedulerHelper
{
public:
    ScriptSchedulerHelper() = default;
    ~ScriptSchedulerHelper() { Destruct(); }
    ScriptSchedulerHelper(const ScriptSchedulerHelper&) = delete;
    ScriptSchedulerHelper& operator=(const ScriptSchedulerHelper&) = delete;

    // Schedules `text` (an empty text is stored as none) `delay` seconds after
    // `now`. A repeat without an owner is refused with a logged error and the
    // text runs once. Answers the entry (valid until the scheduler next
    // changes), or null when memory ran out.
    ScheduledScriptCall* ScheduleScript(Entity* owner, const char* text, Time now, float delay, u32 flags);
    // Schedules the entity's OnPlaybackFinished(callbackId).
    ScheduledScriptCall* ScheduleCallback(Entity* entity, i32 callbackId, Time now, float delay, u32 flags);
    // Turns the entity's callbacks with `callbackId` into entries that end
    // unnoticed when due; the array keeps its order and length.
    void CancelCallback(Entity* entity, i32 callbackId);
    // Cancels the owner's script texts (no owner: the global entries and
    // those of dead entities), all of them or those equal to `text`.
    void DeleteScripts(Entity* owner, const char* text);
    // The due time of the entity's first callback with `callbackId`.
    bool FindCallback(Entity* entity, i32 callbackId, Time* dueTime) const;

    // Runs every entry due at `now` (the clock's time). The due set is taken
    // out before any of it runs, so what the runs schedule or cancel touches
    // only the remaining entries; repeats go back in after the due set.
    // `scripts` may be null (script texts then run nowhere).
    void Update(Time now, ScriptCallInterface* scripts);

    // Frees every text and releases every owner.
    void Destruct();

    i32 GetCount() const { return m_calls.Size(); }
    const ScheduledScriptCall& GetCall(i32 index) const { return m_calls[index]; }

private:
    static constexpr i32 kStackBatch = 16;

    // Inserts after every entry due no later; `exactGrowth` grows a full array
    // by one element (scheduling), otherwise by doubling (repeats).
    ScheduledScriptCall* InsertSorted(const ScheduledScriptCall& call, bool exactGrowth);
    ScheduledScriptCall* Insert(Entity* owner, Time now, float delay, u32 flags);
    void Run(ScheduledScriptCall& call, Time now, ScriptCallInterface* scripts);

    DynarraySafe<ScheduledScriptCall> m_calls;
};
