#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "game/config/DravonHeritageBurningTier.h"
#include "game/content/DravonEventDef.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The records of the heritage configuration: per story timeline, the
// heritage items with their end-log texts, the theft rules, the burning
// milestones and the tuning of the heritage mechanics. Plain records held by
// value in their owners' lists; the item states themselves are the heritage
// system's (DravonHeritageManager).

class DravonHeritageEntry;

// One end-log text of a heritage item with the conditions under which it is
// shown.
class DravonHeritageEndlogRuleEntry : public RTTIReflected<DravonHeritageEndlogRuleEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHeritageEndlogRuleEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonHeritageEndlogRuleEntry>& builder);

    // Whether the rule applies now: the owning item secured (when the rule
    // asks it), every required event happened, no disabling event happened.
    // A rule not yet tied to its item (before the configuration's load has
    // finished) that asks for a secured item does not apply.
    bool IsApplicable() const;

    const DravonHeritageEntry* GetOwner() const { return m_owner; }
    void SetOwner(const DravonHeritageEntry* owner) { m_owner = owner; }

    NameString m_localizedText;
    NameString m_localizedTextFuture;
    bool m_mustBeSecured = true;
    DynarraySafe<DravonEventDef> m_requiredEvents;
    DynarraySafe<DravonEventDef> m_disabledByEvents;

private:
    // Not stored: set after every load of the configuration.
    const DravonHeritageEntry* m_owner = nullptr;
};

// Where and when a heritage item can be stolen.
class DravonHeritageStealRuleEntry : public RTTIReflected<DravonHeritageStealRuleEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHeritageStealRuleEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonHeritageStealRuleEntry>& builder);

    NameString m_heritageItemId;
    // Empty: anyone may steal it.
    DynarraySafe<NameString> m_dwellerNames;
    NameString m_location;
    NameString m_localizedDescription;
    DynarraySafe<DravonEventDef> m_requiredEvents;
    DynarraySafe<DravonEventDef> m_disabledByEvents;
};

// One heritage item. Files of class version 1 lack
// "EndLogNotUseInDestroyedScreen".
class DravonHeritageEntry : public RTTIReflected<DravonHeritageEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHeritageEntry";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonHeritageEntry>& builder);

    // The first applicable rule of "Stage_1 GameHistory", or null.
    const DravonHeritageEndlogRuleEntry* SelectEndLogRule() const;
    bool HasApplicableEndLogRule() const { return SelectEndLogRule() != nullptr; }

    NameString m_idName;
    i32 m_slotsToTake = 1;
    bool m_isUnique = false;
    bool m_requiredForSecuringAchievement = true;
    NameString m_strName;
    NameString m_description;
    NameString m_itemDescription;
    NameString m_category;
    NameString m_artImageTextureName;
    // Column, row, column count, row count of the art texture's tile.
    Vector m_artImageTextureTileData{0.0f, 0.0f, 3.0f, 3.0f};
    NameString m_inventoryIconTextureName;
    u32 m_inventoryIconIndex = 0;
    NameString m_reqQuestEventGroupName;
    NameString m_reqQuestEventName;
    float m_value = 0.0f;
    i32 m_fuelCount = 0;
    DravonEventDef m_onBurnEvent;
    DravonEventDef m_onSecureEvent;
    DravonEventDef m_onEvacuateEvent;
    DynarraySafe<DravonHeritageEndlogRuleEntry> m_endLogRules;
    bool m_endLogNotUseInDestroyedScreen = false;
};

// The heritage set of one story timeline.
class DravonHeritageTimeline : public RTTIReflected<DravonHeritageTimeline, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHeritageTimeline";
    static void RegisterRTTI(RTTIClassBuilder<DravonHeritageTimeline>& builder);

    NameString m_timeline;
    DynarraySafe<DravonHeritageEntry> m_heritages;
    DynarraySafe<DravonHeritageStealRuleEntry> m_stealRules;
    NameString m_endlogDestroyedText;
    NameString m_endlogSurvivedText;
    NameString m_endlogStandardText;
    NameString m_endlogColonelText;
    NameString m_destroyedBurnedText;
    NameString m_destroyedOtherText;
    i32 m_maxEndlogBurnedHeritages = 900;
    i32 m_maxEndlogOtherDestroyedHeritages = 3;
    i32 m_maxEndlogUniqueHeritages = 900;
    i32 m_heritageBoxCapacity = 4;
    float m_containerEndangeredThreshold = 0.75f;
    float m_collapsingAITriggerThreshold = 0.6f;
    // Subtracted from a reinforced room's collapse progress (kept in 0..1).
    float m_reinforcementCollapseProgressReduction = 0.5f;
    float m_walkingSpeedMultiplierWhenCarrying = 1.0f;
    u32 m_reinforcedPillarsCountForAchievement = 0;
    // The shelter is the first shelter until this event has happened.
    DravonEventDef m_shelterChangeEvent;
    // Evacuation has begun once this event has happened.
    DravonEventDef m_evacuateEvent;
    DynarraySafe<DravonHeritageBurningTier> m_burningTiers;
};
