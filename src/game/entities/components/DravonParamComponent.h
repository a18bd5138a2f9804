#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The configuration of a parameter component: nothing beyond the script
// class ("LuaClassName"; empty: "DravonParamComponent").
class DravonParamComponentConfig : public RTTIReflected<DravonParamComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonParamComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonParamComponentConfig>&) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonParamComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;
};

// The bridge between an item entity's parameters and the parameter rules,
// which are script code: every parameter event the entity raises becomes a
// call of a method of the component's script class (the component is its
// self), with the payload's fields as arguments and the answers written back
// into the payload. The component keeps no state; every decision is the
// script's.
//
// It hears, in this order: DRAVON_EVENT_REDUCEPARAMLEVEL (146)
// "ReduceParamLevelWithoutKill" (name, amount); DRAVON_EVENT_
// INCREASEPARAMETERLEVEL (126) "IncreaseParamLevel" (name, step truncated
// toward zero, behaviour); DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY (96)
// "StoreLevelParams" (only with the bool set), "SolveParameterDependency",
// "PerformLevelChangeReactions" (only with the bool set), after which an
// item entity that cannot stay awake is sent to sleep (DRAVON_EVENT_
// REQUEST_SLEEP, 196, with recursion); DRAVON_EVENT_TICKPARAMETERS (97)
// "TickParameters" (flag, a table of the locked names at 1..n);
// DRAVON_EVENT_ONAFTERINIT (47) "OnAfterInit", then DRAVON_EVENT_
// SYNCTOOWNERSTATEPARAMS (28) on the delivering host with recursion;
// DRAVON_EVENT_REWRITESHELTERPARAMS (128) "RewriteShelterParams" (the
// entity); DRAVON_EVENT_GET_MAX_LEVEL (129) "GetMaxLevel" (name) and
// DRAVON_EVENT_GET_PARAM_STEP (212) "GetParamStep" (name), each answering
// one number; DRAVON_EVENT_CHECKDEATHFROMPARAMS (264) "CheckDeath" ();
// DRAVON_EVENT_BLOCKDEATHFROMPARAMS (263) "BlockDeath" (the bool).
//
// A number answer is taken only from a call that succeeded and left a
// number: a missing method, a failing one or one that answers anything else
// leaves the sender's preset answer, and the script stack as it was.
//
// Main thread only; a script method may raise further host events, which
// are dispatched before its call returns.
class DravonParamComponent : public RTTIReflected<DravonParamComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonParamComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonParamComponent>&) {}

    explicit DravonParamComponent(DravonParamComponentConfig* config);

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

    // A float step as the script receives it: truncated toward zero; NaN is
    // 0 and values beyond the 32-bit range are held at its ends.
    static i32 StepToScriptInteger(float step);

protected:
    // For the components built on this one (the shelter controller): their
    // own class name; they subscribe to this component's events first.
    DravonParamComponent(const char* className, DravonComponentConfig* config);

private:
    void SubscribeToParameterEvents();
    // Calls `method` with the `argumentCount` values pushed before it and no
    // results.
    void CallScript(const char* method, i32 argumentCount);
    // Asks `method` (name) for a number and stores it truncated into
    // `answer`; leaves `answer` alone unless the call gave a number.
    void AskScriptNumber(const char* method, const NameString& name, i32& answer);
    void SolveParameterDependency(bool withLevelReactions);
    void TickParameters(bool flag, const DynarraySafe<NameString>* lockedNames);
};
