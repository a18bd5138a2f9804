#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class DravonItemEntity;
struct DravonConsumeStimulantRequest;

// The kinds of DRAVON_EVENT_CONSUME_STIMULANT's record.
enum DravonStimulantKind : i32
{
    STIMULANT_INVALID = 0,
    STIMULANT_COFFEE = 1,
    STIMULANT_CIGARETTE = 2,
    STIMULANT_BOOZE = 4,
};

// A character's habits: how many coffees and cigarettes a day he wants (0 or
// less: no such need) and after how many drinks he becomes a drunkard (0: a
// drunkard from the start; below 0: never).
class DravonStimulantComponentConfig
    : public RTTIReflected<DravonStimulantComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStimulantComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonStimulantComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonStimulantComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    i32 m_coffeesPerDay = -1;
    i32 m_cigarettesPerDay = -1;
    i32 m_boozeToBecomeDrunkard = -1;
};

// A character's coffee, cigarette and drinking habits at work. A handout
// (DRAVON_EVENT_CONSUME_STIMULANT) takes its pieces from the shelter's global
// inventory and, when its rules apply, marks the need met or not: an unmet
// need writes the diary's stimulant-shortage entry and the "Sleepy" level,
// a met one the tags "CanCoffee" / "CanSmoke" and the logged-in profile's
// lists behind the "STIMULANTS_FOR_ALL_DWELLERS" achievement. Drinks make
// the character "Drunk" and, after the configured count, a "Drunkard"; the
// day begin turns being drunk into a hangover. Needs count as met only when
// pieces were actually handed out, so an empty stock never satisfies one.
// The state goes into saved games; no script hooks. Main thread only.
class DravonStimulantComponent : public RTTIReflected<DravonStimulantComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonStimulantComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonStimulantComponent>& builder);

    explicit DravonStimulantComponent(DravonStimulantComponentConfig* config);

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    bool m_coffeeRequirementFulfilled = true;
    bool m_cigaretteRequirementFulfilled = true;
    // Handouts that left the smoking need unmet; never lowered.
    u32 m_notSmokingFor = 0;
    // Drinks counted towards becoming a drunkard; stops one above the
    // configured count.
    i32 m_drunkBooze = 0;
    // Drank since the last day or night end; not saved.
    bool m_drunkToday = false;

private:
    // The configuration, or defaults (no habits) without one.
    const DravonStimulantComponentConfig& Settings() const;
    DravonGameEntity* GetEntity() const;
    DravonItemEntity* GetCharacter() const;

    void ConsumeCoffee(const DravonConsumeStimulantRequest& request);
    void ConsumeCigarettes(const DravonConsumeStimulantRequest& request);
    void ConsumeBooze(const DravonConsumeStimulantRequest& request);
    // Pieces of "Joint", "Cigarette" and "QualityJoint" taken from the
    // global inventory at random, up to `count`; how many were taken.
    static i32 RemoveSmokes(i32 count);
    // Adds the character's name to the logged-in profile's list of dwellers
    // who got coffee (or cigarettes) unless it is there.
    void AddToProfileList(bool coffee) const;
    // Unlocks the achievement once every dweller with a need has had it met.
    static void CheckAchievement();
    void OnDayBegin();
    void OnEndDayOrNight();
    void OnStartAI();

    DravonStimulantComponentConfig* m_stimulantConfig;
};
