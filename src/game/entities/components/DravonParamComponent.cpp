/*
 * Passes parameter events on to methods of the component's script object, which do the actual
 * parameter work. HandleGameEvent unpacks the payload, pushes the arguments onto the shared script
 * stack and calls a method by name; the number pushed must match the count given to the call. Most
 * calls ask for no result; the two level queries read one number back into the payload. After each
 * dependency pass the component also checks whether its item entity can stay awake.
 */
#include "game/entities/components/DravonParamComponent.h"

#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonParamComponentEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonParameterEvents.h"
#include "script/LuaWrapper.h"
#include "script/ScriptIntegers.h"

#include <lua.hpp>

#include <cmath>
#include <limits>

static const RTTIRegistration<DravonParamComponentConfig> s_paramComponentConfigRegistration;
static const RTTIRegistration<DravonParamComponent> s_paramComponentRegistration;

namespace
{
// A script number as the int answer of a query: truncated toward zero and
// held at the ends of the 32-bit range; NaN answers 0 (a plain cast of it
// is undefined).
i32 ScriptNumberToAnswer(double number)
{
    return ScriptNumberToSaturatedInt32(number, 0);
}
} // namespace

DravonComponent* DravonParamComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonParamComponent(this);
}

DravonParamComponent::DravonParamComponent(DravonParamComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeToParameterEvents();
}

// Passes the given class name to the base instead of this class's own, while subscribing to the
// same events.
DravonParamComponent::DravonParamComponent(const char* className, DravonComponentConfig* config)
    : RTTIReflected(className, config)
{
    SubscribeToParameterEvents();
}

void DravonParamComponent::SubscribeToParameterEvents()
{
    // The order in which this component hears them when several listen.
    for (const i32 eventId :
         {DRAVON_EVENT_REDUCEPARAMLEVEL, DRAVON_EVENT_INCREASEPARAMETERLEVEL,
          DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY, DRAVON_EVENT_TICKPARAMETERS, DRAVON_EVENT_ONAFTERINIT,
          DRAVON_EVENT_REWRITESHELTERPARAMS, DRAVON_EVENT_GET_MAX_LEVEL, DRAVON_EVENT_GET_PARAM_STEP,
          DRAVON_EVENT_CHECKDEATHFROMPARAMS, DRAVON_EVENT_BLOCKDEATHFROMPARAMS})
        SubscribeTo(eventId);
}

// Fractions are dropped, not rounded: 2.9 becomes 2 and -0.5 becomes 0.
i32 DravonParamComponent::StepToScriptInteger(float step)
{
    if (std::isnan(step))
        return 0;
    return ScriptNumberToAnswer(static_cast<double>(step));
}

void DravonParamComponent::CallScript(const char* method, i32 argumentCount)
{
    // A missing class or method, and a failing one, are logged by the
    // script host, which also removes the arguments.
    g_luaWrapper.CallObjectMethod(this, method, argumentCount, 0);
}

// Writes the answer only when the script returns a real number; otherwise the value the sender
// preset stays in place.
void DravonParamComponent::AskScriptNumber(const char* method, const NameString& name, i32& answer)
{
    g_luaWrapper.PushString(name.c_str());
    // On failure the host leaves no result to read or to pop.
    if (!g_luaWrapper.CallObjectMethod(this, method, 1, 1))
        return;
    // NaN is a number to scripts but no answer.
    const double number = g_luaWrapper.ToDouble(-1);
    // The type is tested on the Lua value itself, so a string such as "7" is not accepted even
    // though Lua could convert it.
    if (lua_type(g_luaWrapper.GetState(), -1) == LUA_TNUMBER && !std::isnan(number))
        answer = ScriptNumberToAnswer(number);
    // The result is removed whether or not it was usable, so that the shared stack keeps its
    // height.
    g_luaWrapper.Pop(1);
}

void DravonParamComponent::SolveParameterDependency(bool withLevelReactions)
{
    // The levels must be stored before the pass runs, since the reactions after it deal with what
    // the pass changed.
    if (withLevelReactions)
        CallScript("StoreLevelParams", 0);
    CallScript("SolveParameterDependency", 0);
    if (withLevelReactions)
        CallScript("PerformLevelChangeReactions", 0);
    // A character too tired to stay awake falls asleep after every pass.
    DravonComponentHost* owner = GetHost();
    // Without a host there is nobody to put to sleep; the script pass above has already run by
    // then.
    if (owner == nullptr)
        return;
    const DravonItemEntity* item = DravonItemEntity::From(dynamic_cast<DravonGameEntity*>(owner));
    if (item != nullptr && !item->CanStayAwake())
        owner->SendGameEvent(DRAVON_EVENT_REQUEST_SLEEP, nullptr, true);
}

// The script receives two arguments in every case: a null list becomes an empty table, not a
// missing argument.
void DravonParamComponent::TickParameters(bool flag, const DynarraySafe<NameString>* lockedNames)
{
    const i32 count = lockedNames != nullptr ? lockedNames->Size() : 0;
    g_luaWrapper.PushBool(flag);
    g_luaWrapper.NewTable(count, 0);
    for (i32 i = 0; i < count; ++i)
    {
        g_luaWrapper.PushString((*lockedNames)[i].c_str());
        // The name just pushed is on top, so the table sits at -2. Script arrays start at 1, hence
        // name 0 goes to slot 1.
        g_luaWrapper.SetArrayItem(-2, i + 1);
    }
    CallScript("TickParameters", 2);
}

void DravonParamComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                           void* result)
{
    (void)result;
    switch (eventId)
    {
    case DRAVON_EVENT_ONAFTERINIT:
        CallScript("OnAfterInit", 0);
        // Sent after the script's own initialisation, so that listeners synchronise with the state
        // it has set up.
        host.SendGameEvent(DRAVON_EVENT_SYNCTOOWNERSTATEPARAMS, nullptr, true);
        return;
    case DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY:
        // A null payload counts as false: the pass still runs, but without the level reactions.
        SolveParameterDependency(payload != nullptr && *static_cast<const bool*>(payload));
        return;
    case DRAVON_EVENT_TICKPARAMETERS:
    {
        const auto* request = static_cast<const DravonTickParametersRequest*>(payload);
        TickParameters(request != nullptr && request->Flag,
                       request != nullptr ? request->LockedStates : nullptr);
        return;
    }
    case DRAVON_EVENT_INCREASEPARAMETERLEVEL:
    {
        if (payload == nullptr)
            return;
        const auto& step = *static_cast<const DravonParameterLevelStep*>(payload);
        // The push order is the script method's argument order: name, step, behaviour.
        g_luaWrapper.PushString(step.Name.c_str());
        g_luaWrapper.PushInt(StepToScriptInteger(step.Step));
        g_luaWrapper.PushUInt(step.LevelChangeBehaviour);
        CallScript("IncreaseParamLevel", 3);
        return;
    }
    case DRAVON_EVENT_REWRITESHELTERPARAMS:
        // The payload is the entity itself.
        g_luaWrapper.PushObject(static_cast<DravonGameEntity*>(payload));
        CallScript("RewriteShelterParams", 1);
        return;
    case DRAVON_EVENT_REDUCEPARAMLEVEL:
    {
        if (payload == nullptr)
            return;
        const auto& reduction = *static_cast<const DravonParameterLevelReduction*>(payload);
        g_luaWrapper.PushString(reduction.Name.c_str());
        // The amount is passed on as it is, unlike the step above, which is first converted from
        // float.
        g_luaWrapper.PushInt(reduction.Amount);
        CallScript("ReduceParamLevelWithoutKill", 2);
        return;
    }
    case DRAVON_EVENT_BLOCKDEATHFROMPARAMS:
        g_luaWrapper.PushBool(payload != nullptr && *static_cast<const bool*>(payload));
        CallScript("BlockDeath", 1);
        return;
    case DRAVON_EVENT_CHECKDEATHFROMPARAMS:
        CallScript("CheckDeath", 0);
        return;
    case DRAVON_EVENT_GET_MAX_LEVEL:
    case DRAVON_EVENT_GET_PARAM_STEP:
    {
        if (payload == nullptr)
            return;
        auto& query = *static_cast<DravonParameterLevelQuery*>(payload);
        // Both queries share one payload type and differ only in the method asked. Answer goes in
        // by reference, so a failed call leaves it untouched.
        AskScriptNumber(eventId == DRAVON_EVENT_GET_MAX_LEVEL ? "GetMaxLevel" : "GetParamStep", query.Name,
                        query.Answer);
        return;
    }
    default:
        return;
    }
}
