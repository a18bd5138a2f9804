#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

struct DravonAddFuelRequest;

// A heater's settings: how much fuel an ordinary refill may fill it to, and
// the hourly burn, burnt = BurningCoefficient x fuel ^ BurningCurvature,
// after which fuel below ExpirationTreshold goes out; the heat given is
// HeatToFuelRatio per unit of fuel left. Values are used as given: the
// heater keeps its own state finite whatever they are.
class DravonHeaterComponentConfig : public RTTIReflected<DravonHeaterComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHeaterComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonHeaterComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonHeaterComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    float m_maxFuel = 4.0f;
    float m_burningCoefficient = 0.06f;
    float m_burningCurvature = 1.5f;
    float m_expirationTreshold = 0.7f;
    float m_heatToFuelRatio = 4.0f;
};

// The shelter's stove: holds fuel that dwellers put in, burns part of it
// once per game hour and gives heat in proportion to what is left. The
// shelter's nightly heating forces one burn per skipped hour
// (DRAVON_EVENT_FINISHHEATER) and reads the heat (DRAVON_EVENT_GETHEAT).
//
// Its script class (the configuration's LuaClassName) draws the fire: it is
// called "InitHeater" (Max Fuel) when the heater is attached,
// "UpdateHeaterAfterLoad" (AnimationID) after a saved game gave the heater
// its state, and "Update" after every forced burn. A script class without
// one of these methods is simply not called.
//
// The stored state (AnimationID, Burn, Heat, Temperature, CurrentFuel) goes
// into saved games; the time towards the next burn does not, so the first
// ordinary update after creation or loading burns at once when there is
// fuel. Main thread only.
class DravonHeaterComponent : public RTTIReflected<DravonHeaterComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHeaterComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonHeaterComponent>& builder);

    // The time towards the next burn that a new heater starts with: above
    // any hour, so that the first update with fuel burns.
    static constexpr float kTimeSinceLastBurnAtStart = 9999.0f;

    // `config` may be null: the default settings then.
    explicit DravonHeaterComponent(DravonHeaterComponentConfig* config);

    // The base behaviour, then the script's "InitHeater" with Max Fuel.
    void OnAddToHost(DravonComponentHost& host) override;
    // DRAVON_EVENT_UPDATE: an ordinary step; DRAVON_EVENT_FINISHHEATER: a
    // forced one; DRAVON_EVENT_ADDFUEL: AddFuel on its DravonAddFuelRequest;
    // DRAVON_EVENT_GETFUEL and DRAVON_EVENT_GETHEAT: CurrentFuel and Heat
    // into the float payload. A null payload is no answer.
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;
    // After the saved state was read: the script's "UpdateHeaterAfterLoad"
    // with AnimationID.
    void OnPostDeserialize(u32 mode) override;

    // Refused (Accepted false, nothing added) only when not forced, the
    // heater already holds fuel and the sum would exceed Max Fuel; else the
    // amount is added (a negative sum becomes 0) and Accepted is true.
    void AddFuel(DravonAddFuelRequest& request);
    // One step of the heater. Nothing while the game clock is paused, while
    // the day flow holds the heating back or during the interactive
    // prologue. An ordinary step only counts time (while below one game
    // hour) until an hour has passed and there is fuel; a forced step, or
    // that one, burns: Burn, CurrentFuel and Heat (from the fuel left before
    // it goes out below ExpirationTreshold), AnimationID = the fuel rounded
    // half up, one trace line, and after a forced step the script's
    // "Update". An ordinary step without a running scene or with a day of
    // no hours has no hour to count and does nothing.
    void UpdateHeater(bool forced);

    i32 GetAnimationID() const { return m_animationID; }
    float GetBurn() const { return m_burn; }
    float GetHeat() const { return m_heat; }
    float GetTemperature() const { return m_temperature; }
    float GetCurrentFuel() const { return m_currentFuel; }
    float GetTimeSinceLastBurn() const { return m_timeSinceLastBurn; }

private:
    const DravonHeaterComponentConfig& Settings() const;
    // Whether the game or its flow holds every heater still.
    static bool IsHeatingHeld();
    // Makes Burn, Heat and CurrentFuel finite (non-finite values become 0)
    // so that saved games never hold them; warns once per heater, naming
    // its entity.
    void KeepStateFinite();
    // Whether the script class has the method `method`: the heater's calls
    // are optional, so a class without one is not called (and not logged).
    bool HasScriptMethod(const char* method);

    i32 m_animationID = -1;
    float m_burn = 0.0f;
    float m_heat = 0.0f;
    float m_temperature = 0.0f;
    float m_currentFuel = 0.0f;
    // Real seconds counted towards the next hourly burn; not stored.
    float m_timeSinceLastBurn = kTimeSinceLastBurnAtStart;
    bool m_warnedNonFinite = false;
};
