/*
 * Routes an entity's requests to its Lua object, to the installed game hooks or to one of three
 * schedulers. Scheduling and queries pick one scheduler from the flag bits and pair it with the
 * current time of the same clock, while cancelling takes no flags and goes through all of them.
 * The system scheduler is held here as a plain pointer; the other two are fetched through
 * EntityGameHooks on every call, so nothing is cached when a game starts or ends.
 */
#include "scene/hooks/EntityScriptHooks.h"

#include "core/clock/EngineClock.h"
#include "core/log/GameConsole.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityGameplayDelegate.h"
#include "scene/hooks/EntityGameHooks.h"
#include "scene/scheduler/ScriptSchedulerHelper.h"
#include "script/LuaWrapper.h"

namespace
{
ScriptSchedulerHelper* s_systemScheduler = nullptr;

// Bits 2 and 3 of the flags; the other bits take no part in choosing the clock.
constexpr u32 kClockBits = 0x0C;

// A scheduler with the current time of its own clock. Now is only meaningful when Scheduler is not
// null, so callers test the pointer first.
struct ChosenScheduler
{
    ScriptSchedulerHelper* Scheduler = nullptr;
    Time Now;
};

// Scheduling reads the clock bits as the SCRIPTCALL_ values.
ChosenScheduler ChooseForScheduling(u32 flags)
{
    ChosenScheduler chosen;
    const u32 clock = flags & kClockBits;
    if (clock == SCRIPTCALL_SYSTEMTIME)
    {
        chosen.Scheduler = s_systemScheduler;
        chosen.Now = GetEngineClock().GetTime();
        return chosen;
    }
    // Any value other than the system and gameplay ones ends up on the game clock, so unknown bits
    // are not rejected.
    const bool gameplay = clock == SCRIPTCALL_GAMEPLAYTIME;
    if (EntityGameHooks* game = EntityGameHooks::GetInstalled())
    {
        chosen.Scheduler = game->GetGameScheduler(gameplay);
        // The clock is read only once its scheduler is known to exist, since a null scheduler
        // means the game is not active.
        if (chosen.Scheduler)
            chosen.Now = game->GetGameClockTime(gameplay);
    }
    return chosen;
}

ChosenScheduler GameScheduler(bool gameplay)
{
    ChosenScheduler chosen;
    if (EntityGameHooks* game = EntityGameHooks::GetInstalled())
    {
        chosen.Scheduler = game->GetGameScheduler(gameplay);
        if (chosen.Scheduler)
            chosen.Now = game->GetGameClockTime(gameplay);
    }
    return chosen;
}

bool HasScriptDelegate()
{
    EntityGameHooks* game = EntityGameHooks::GetInstalled();
    return game && game->HasScriptDelegate();
}

void OnTargetingRotation(Entity* entity, bool running, const char* method)
{
    if (!entity)
        return;
    // This notice is an addition, not an alternative: a hidden mesh entity still goes on to the
    // gameplay delegate or the script below.
    if (entity->IsHidden() && entity->IsKindOf(ENTITY_MESH))
    {
        if (EntityGameHooks* game = EntityGameHooks::GetInstalled())
            game->SetHiddenTargetingRotation(entity, running);
    }
    if (EntityGameplayDelegate* gameplayDelegate = entity->GetGameplayDelegate())
    {
        if (running)
            gameplayDelegate->OnProcTargetingAnimRotStart();
        else
            gameplayDelegate->OnProcTargetingAnimRotStop();
        // A gameplay delegate takes the place of the script method, so the script object is not
        // called for an entity that has one.
        return;
    }
    if (HasScriptDelegate())
        EntityScriptHooks::CallMethod(entity, method);
}
} // namespace

void SetSystemScheduler(ScriptSchedulerHelper* scheduler)
{
    s_systemScheduler = scheduler;
}

ScriptSchedulerHelper* GetSystemScheduler()
{
    return s_systemScheduler;
}

bool EntityScriptHooks::CallMethod(Entity* entity, const char* method)
{
    // The result is false both when no call was attempted, for a null entity or a closed Lua
    // state, and when the wrapper itself reports false.
    if (!entity || !g_luaWrapper.IsOpen())
        return false;
    return g_luaWrapper.CallObjectMethod(entity, method, 0, 0);
}

void EntityScriptHooks::ExecuteScript(Entity* entity, const char* method)
{
    if (HasScriptDelegate())
        CallMethod(entity, method);
}

void EntityScriptHooks::EnableTickCallback(Entity* entity)
{
    EntityGameHooks* game = EntityGameHooks::GetInstalled();
    if (entity && game)
        game->AddTickListener(entity);
}

void EntityScriptHooks::DisableTickCallback(Entity* entity)
{
    EntityGameHooks* game = EntityGameHooks::GetInstalled();
    if (entity && game)
        game->RemoveTickListener(entity);
}

void EntityScriptHooks::ScheduleCallback(Entity* entity, i32 callbackId, float delay, u32 flags)
{
    if (!entity)
        return;
    const ChosenScheduler chosen = ChooseForScheduling(flags);
    if (!chosen.Scheduler)
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole,
                                       "Cannot schedule callback [%d] because the game is not active",
                                       callbackId);
        return;
    }
    // The delay is passed together with the time of the chosen clock, so both must come from the
    // same ChosenScheduler; a time from another clock would shift the moment the callback is due.
    chosen.Scheduler->ScheduleCallback(entity, callbackId, chosen.Now, delay, flags);
}

void EntityScriptHooks::ScheduleScriptCall(Entity* entity, const char* text, float delay, u32 flags)
{
    if (!entity)
        return;
    const ChosenScheduler chosen = ChooseForScheduling(flags);
    if (!chosen.Scheduler)
    {
        // A null text is printed as an empty string, because passing null for %s is undefined.
        GameConsole::PrintErrorMessage(kChannelScriptConsole,
                                       "Cannot schedule script [%s] because the game is not active",
                                       text ? text : "");
        return;
    }
    chosen.Scheduler->ScheduleScript(entity, text, chosen.Now, delay, flags);
}

void EntityScriptHooks::CancelCallback(Entity* entity, i32 callbackId)
{
    if (!entity)
        return;
    // The caller does not say which clock the callback was scheduled on, so the same id is
    // cancelled on the system scheduler and then on both game schedulers.
    if (s_systemScheduler)
        s_systemScheduler->CancelCallback(entity, callbackId);
    for (const bool gameplay : {false, true})
    {
        if (ScriptSchedulerHelper* scheduler = GameScheduler(gameplay).Scheduler)
            scheduler->CancelCallback(entity, callbackId);
    }
}

void EntityScriptHooks::DeleteScriptCalls(Entity* entity, const char* text)
{
    if (!entity)
        return;
    if (s_systemScheduler)
        s_systemScheduler->DeleteScripts(entity, text);
    for (const bool gameplay : {false, true})
    {
        if (ScriptSchedulerHelper* scheduler = GameScheduler(gameplay).Scheduler)
            scheduler->DeleteScripts(entity, text);
    }
}

float EntityScriptHooks::GetCallbackRemainingTime(Entity* entity, i32 callbackId, u32 flags)
{
    float remaining = -1.0f;
    return FindCallbackRemainingTime(entity, callbackId, flags, remaining) ? remaining : -1.0f;
}

bool EntityScriptHooks::FindCallbackRemainingTime(Entity* entity, i32 callbackId, u32 flags, float& remaining)
{
    if (!entity)
        return false;
    ChosenScheduler chosen;
    // The masked bits are shifted down to 0..3. For example, flags 0x09 give 0x08 after the mask
    // and 2 after the shift, which is the system clock; 0 and 3 both fall to the game clock.
    switch ((flags & kClockBits) >> 2)
    {
    case 1:
        chosen = GameScheduler(true);
        break;
    case 2:
        chosen.Scheduler = s_systemScheduler;
        chosen.Now = GetEngineClock().GetTime();
        break;
    default:
        chosen = GameScheduler(false);
        break;
    }
    Time due;
    // On failure `remaining` is left as the caller set it.
    if (!chosen.Scheduler || !chosen.Scheduler->FindCallback(entity, callbackId, &due))
        return false;
    // Both tick counts become doubles before the division, which keeps fractions of a second: 1500
    // ticks at a frequency of 1000 give 1.5. A due time already passed gives a negative result.
    remaining = static_cast<float>(static_cast<double>((due - chosen.Now).Ticks()) /
                                   static_cast<double>(Time::Frequency()));
    return true;
}

void EntityScriptHooks::OnProcTargetingAnimRotStart(Entity* entity)
{
    OnTargetingRotation(entity, true, "OnProcTargetingAnimRotStart");
}

void EntityScriptHooks::OnProcTargetingAnimRotStop(Entity* entity)
{
    OnTargetingRotation(entity, false, "OnProcTargetingAnimRotStop");
}
