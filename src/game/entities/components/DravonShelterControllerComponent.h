#pragma once
#include "game/entities/components/DravonParamComponent.h"

class DravonItemEntity;

// The configuration of the home entity's shelter controller: nothing beyond
// the script class ("LuaClassName"; empty:
// "DravonShelterControllerComponent").
class DravonShelterControllerComponentConfig
    : public RTTIReflected<DravonShelterControllerComponentConfig, DravonParamComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterControllerComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterControllerComponentConfig>&) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonShelterControllerComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;
};

// The parameter component of the home (shelter) entity. On top of the
// parameter bridge, whose events it hears first, it also hears, in this
// order:
// - DRAVON_EVENT_UPDATE (0): with the main configuration's
//   "DebugPrintShelterParams", the home's "Hygiene", "Heat" and "Defense"
//   go into the global UI property "Debug_ShelterParams", one
//   "<name>: <value> [<level>]" line each (PrintDebugParams);
// - DRAVON_EVENT_PARAMETERVALUECHANGED (127): a change of "Heat" refreshes
//   the in-game screen's temperature display;
// - DRAVON_EVENT_RESET_SHELTER_STATES_PARAMS (213): what the guards' night
//   jobs added to the home is taken back (ResetShelterStatesParams).
// With the debug switch on, the in-game screen's "DebugShelter" element is
// shown while the controller is attached.
//
// Main thread only.
class DravonShelterControllerComponent
    : public RTTIReflected<DravonShelterControllerComponent, DravonParamComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterControllerComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterControllerComponent>&) {}

    explicit DravonShelterControllerComponent(DravonShelterControllerComponentConfig* config);

    // The base work, then the debug element is shown.
    void OnAddToHost(DravonComponentHost& host) override;
    // The base work, then the debug element is hidden.
    void OnRemoveFromHost(DravonComponentHost& host) override;
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;

    // The debug lines of the home's shelter parameters into
    // "Debug_ShelterParams", in parameter-list order. A line longer than its
    // buffer is cut, with a warning.
    void PrintDebugParams();
    // For each dweller of the running scene, in list order, whose night job
    // is "Guard" or "WeaponGuard" and has an entry in the main
    // configuration's "NightJobs" (found ignoring case): each level
    // influence is stepped back on the home, and each value influence,
    // scaled by the dweller's guard multiplier, is taken off the home's
    // value; each followed by a dependency solve. Nothing outside a running
    // scene or on an entity that is no item entity.
    void ResetShelterStatesParams();

private:
    DravonItemEntity* GetHome() const;
    // Shows or hides "DebugShelter" when the debug switch is on and the
    // in-game screen has it.
    static void ShowDebugElement(bool visible);

    bool m_warnedLongDebugLine = false;
};
