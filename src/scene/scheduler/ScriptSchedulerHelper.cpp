/*
 * Queues script texts and entity callbacks in one array sorted by due time and runs them once
 * Update is given a time that has reached them. Scheduling goes through Insert and InsertSorted;
 * Update lifts the due entries off the front, closes the gap and only then hands them to Run,
 * which frees an entry's text or passes it to the repeat it re-inserts. Entries hold their text as
 * a raw pointer and have no destructor for it, so code that drops an entry must free the text or
 * have passed it on.
 */
#include "scene/scheduler/ScriptSchedulerHelper.h"

#include "core/log/GameConsole.h"
#include "script/ScriptCallInterface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace
{
char* CopyText(const char* text)
{
    if (!text || text[0] == '\0')
        return nullptr;
    const size_t length = std::strlen(text);
    char* copy = new (std::nothrow) char[length + 1];
    if (!copy)
    {
        GameConsole::PrintErrorMessage(
            kChannelScriptConsole, "ScriptSchedulerHelper - out of memory for a script of %zu bytes", length);
        return nullptr;
    }
    std::memcpy(copy, text, length + 1);
    return copy;
}

void FreeText(ScheduledScriptCall& call)
{
    delete[] call.Text;
    call.Text = nullptr;
}

// Delays come from scripts: one that is not a number runs at once, and one
// beyond the clock's range waits for good, instead of an undefined conversion.
Time DelayTicks(float seconds)
{
    const double ticks = static_cast<double>(seconds) * static_cast<double>(Time::Frequency());
    // std::clamp hands a NaN through unchanged, so it has to be caught before the cast; infinities
    // are left to the clamp.
    if (std::isnan(ticks))
        return Time::ZERO;
    constexpr double kLimit = 4.0e18; // far below the i64 range, ~12,000 years of ticks
    return Time(static_cast<i64>(std::clamp(ticks, -kLimit, kLimit)));
}
} // namespace

// upper_bound keeps equal times in scheduling order: with entries due at 10, 20, 20 and 30, a new
// one due at 20 goes to index 3. The entry is copied with its text pointer, not the characters, so
// after a successful insert the caller must treat that text as the array's.
ScheduledScriptCall* ScriptSchedulerHelper::InsertSorted(const ScheduledScriptCall& call, bool exactGrowth)
{
    // Before the first entry due later than the new one.
    const i32 low = static_cast<i32>(std::upper_bound(m_calls.begin(), m_calls.end(), call.DueTime,
                                                      [](Time due, const ScheduledScriptCall& queued)
                                                      { return due < queued.DueTime; }) -
                                     m_calls.begin());
    if (exactGrowth && m_calls.Size() == m_calls.MaxSize && !m_calls.SetCapacity(m_calls.MaxSize + 1))
        return nullptr;
    const i32 index = m_calls.InsertAt(call, low);
    return index < 0 ? nullptr : &m_calls[index];
}

ScheduledScriptCall* ScriptSchedulerHelper::Insert(Entity* owner, Time now, float delay, u32 flags)
{
    if (owner)
    {
        // Recorded now because the weak owner reads null once the entity dies; Run needs the bit
        // to tell such an entry from a global one.
        flags |= kScheduledEntityBound;
    }
    else if (flags & kScheduledRepeat)
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole,
                                       "Only entity based scripts are allowed to repeat - ignoring");
        flags &= ~kScheduledRepeat;
    }

    ScheduledScriptCall call;
    call.DueTime = now + DelayTicks(delay);
    call.Owner = owner;
    call.Flags = flags;
    call.Interval = delay;
    ScheduledScriptCall* inserted = InsertSorted(call, true);
    if (!inserted)
        GameConsole::PrintErrorMessage(kChannelScriptConsole, "ScriptSchedulerHelper - out of memory");
    return inserted;
}

ScheduledScriptCall* ScriptSchedulerHelper::ScheduleScript(Entity* owner, const char* text, Time now,
                                                           float delay, u32 flags)
{
    ScheduledScriptCall* call = Insert(owner, now, delay, flags | kScheduledScriptText);
    if (call)
        call->Text = CopyText(text);
    return call;
}

ScheduledScriptCall* ScriptSchedulerHelper::ScheduleCallback(Entity* entity, i32 callbackId, Time now,
                                                             float delay, u32 flags)
{
    ScheduledScriptCall* call = Insert(entity, now, delay, flags & ~kScheduledScriptText);
    if (call)
        call->CallbackId = callbackId;
    return call;
}

void ScriptSchedulerHelper::CancelCallback(Entity* entity, i32 callbackId)
{
    for (ScheduledScriptCall& call : m_calls)
    {
        if ((call.Flags & kScheduledScriptText) || call.CallbackId != callbackId ||
            call.Owner.Get() != entity)
            continue;
        // Becomes a script-text entry without text, which Run drops when due without calling the
        // entity.
        call.Flags = (call.Flags | kScheduledScriptText) & ~kScheduledRepeat;
        FreeText(call);
    }
}

void ScriptSchedulerHelper::DeleteScripts(Entity* owner, const char* text)
{
    for (ScheduledScriptCall& call : m_calls)
    {
        if (!(call.Flags & kScheduledScriptText) || call.Owner.Get() != owner)
            continue;
        if (text && (!call.Text || std::strcmp(call.Text, text) != 0))
            continue;
        call.Flags &= ~kScheduledRepeat;
        FreeText(call);
    }
}

bool ScriptSchedulerHelper::FindCallback(Entity* entity, i32 callbackId, Time* dueTime) const
{
    // The array is sorted, so the first match is also the earliest due. `dueTime` is left
    // untouched when nothing matches.
    for (const ScheduledScriptCall& call : m_calls)
    {
        if ((call.Flags & kScheduledScriptText) || call.CallbackId != callbackId ||
            call.Owner.Get() != entity)
            continue;
        if (dueTime)
            *dueTime = call.DueTime;
        return true;
    }
    return false;
}

void ScriptSchedulerHelper::Update(Time now, ScriptCallInterface* scripts)
{
    i32 due = 0;
    // Sorted order makes the due entries a prefix: with times 5, 8 and 12 and `now` at 8, two are
    // taken and one remains.
    while (due < m_calls.Size() && m_calls[due].DueTime <= now)
        ++due;
    if (due == 0)
        return;

    // Take the due set out in one block; its texts move with it.
    ScheduledScriptCall stackBatch[kStackBatch];
    DynarraySafe<ScheduledScriptCall> heapBatch;
    ScheduledScriptCall* batch = stackBatch;
    if (due > kStackBatch)
    {
        if (!heapBatch.SetSize(due))
        {
            GameConsole::PrintErrorMessage(kChannelScriptConsole,
                                           "ScriptSchedulerHelper - out of memory for %d due calls", due);
            return; // everything stays scheduled for the next update
        }
        batch = heapBatch.Data;
    }
    for (i32 i = 0; i < due; ++i)
        batch[i] = std::move(m_calls[i]);
    const i32 remaining = m_calls.Size() - due;
    for (i32 i = 0; i < remaining; ++i)
        m_calls[i] = std::move(m_calls[i + due]);
    // The slots cut off here may still hold old text pointers; those belong to the batch or to the
    // shifted entries by now, so they must not be freed.
    m_calls.SetSize(remaining);

    // Anything these runs schedule, even without delay, waits in the array for the next Update.
    for (i32 i = 0; i < due; ++i)
        Run(batch[i], now, scripts);
}

void ScriptSchedulerHelper::Run(ScheduledScriptCall& call, Time now, ScriptCallInterface* scripts)
{
    const bool isText = (call.Flags & kScheduledScriptText) != 0;
    if (isText && !(call.Flags & kScheduledEntityBound))
    {
        if (call.Text && scripts)
            scripts->ExecuteString(call.Text);
        FreeText(call);
        return;
    }

    Entity* entity = call.Owner.Get();
    // Ends calls whose entity has died and cancelled ones, which are script-text entries without
    // text.
    if (!entity || (isText && !call.Text))
    {
        FreeText(call);
        return;
    }
    if (isText)
    {
        if (scripts)
            scripts->CallObjectMethod(entity, "ScriptSchedulerHelper", call.Text);
    }
    else
    {
        entity->OnPlaybackFinished(call.CallbackId, 0, 0);
    }

    // The entry was out of the array while it ran, so a cancel from inside the
    // run did not reach it: it repeats as scheduled.
    if (!(call.Flags & kScheduledRepeat))
    {
        FreeText(call);
        return;
    }
    // Counted from `now`, not from the old due time, so a late update causes no burst of catch-up
    // runs: due at 100 and run at 107 with an interval of 50 ticks, the call is next due at 157.
    call.DueTime = now + DelayTicks(call.Interval);
    if (!InsertSorted(call, false))
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole, "ScriptSchedulerHelper - out of memory");
        FreeText(call);
        return;
    }
    call.Text = nullptr; // now owned by the re-inserted entry
}

void ScriptSchedulerHelper::Destruct()
{
    // Freeing the array alone would leak the texts, as the entries do not delete them.
    for (ScheduledScriptCall& call : m_calls)
        FreeText(call);
    m_calls.Free();
}
