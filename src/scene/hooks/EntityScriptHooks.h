#pragma once
#include "platform/Types.h"

class Entity;

// What the engine asks of an entity's script object (the Lua object of the
// class its template names) and of the three script schedulers on the
// entity's behalf. A method the script class lacks is the host's business.
// Main thread only.
class EntityScriptHooks
{
public:
    // Calls the script method with no arguments; false when no call was made.
    static bool CallMethod(Entity* entity, const char* method);
    // The method of that name, while the game delegate is script-backed.
    static void ExecuteScript(Entity* entity, const char* method);
    static void EnableTickCallback(Entity* entity);
    static void DisableTickCallback(Entity* entity);
    static void CallOnTick(Entity* entity) { CallMethod(entity, "OnTick"); }
    static void CallOnSmoothTick(Entity* entity) { CallMethod(entity, "OnSmoothTick"); }
    static void CallOnNetInit(Entity* entity) { CallMethod(entity, "OnNetInit"); }
    static void CallOnNetDestroy(Entity* entity) { CallMethod(entity, "OnNetDestroy"); }

    // Scheduling: flag bits 0x0C pick the clock (SCRIPTCALL_GAMEPLAYTIME,
    // SCRIPTCALL_SYSTEMTIME, else the game clock). The game clocks' schedulers
    // exist only while a game runs; without one the call is logged and
    // nothing is scheduled.
    static void ScheduleCallback(Entity* entity, i32 callbackId, float delay, u32 flags);
    static void ScheduleScriptCall(Entity* entity, const char* text, float delay, u32 flags);
    // On the system scheduler and each game scheduler that exists.
    static void CancelCallback(Entity* entity, i32 callbackId);
    // Null text: every script call of the entity.
    static void DeleteScriptCalls(Entity* entity, const char* text);
    // Seconds until the callback is due; -1 when it is not scheduled or its
    // scheduler does not exist. Here flag bits 0x0C read as 1 gameplay,
    // 2 system, else game.
    static float GetCallbackRemainingTime(Entity* entity, i32 callbackId, u32 flags);
    // The same, telling a callback that is overdue (negative `remaining`:
    // its clock ran on while its scheduler did not, as in a pause) from one
    // that is not scheduled (false).
    static bool FindCallbackRemainingTime(Entity* entity, i32 callbackId, u32 flags, float& remaining);

    // A targeting rotation starts or stops: hidden meshes are animated by the
    // game; then the gameplay delegate hears it, or else the script object
    // when the game delegate is script-backed.
    static void OnProcTargetingAnimRotStart(Entity* entity);
    static void OnProcTargetingAnimRotStop(Entity* entity);
};
