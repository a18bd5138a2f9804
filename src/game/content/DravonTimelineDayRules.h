#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/DravonEventDef.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The timeline's rules that reshape days: memory holes (days passing
// off-screen), dwellers who disappear, the parameters of day 1 and the
// options in force on a day. Plain data the day flow reads from the running
// game's copies; `Active` of a disappearance changes on those copies only
// and is saved with the game.
//
// Versioned records register their keys through RegisterKeys(builder,
// version), the keys a file of that class version holds.

// A parameter change scheme (the emotional influence configuration's
// `Schemes`, by name) for the dwellers carrying `DwellerTag`.
class DravonParameterChangeSchemeDef
    : public RTTIReflected<DravonParameterChangeSchemeDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonParameterChangeSchemeDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonParameterChangeSchemeDef>& builder);

    NameString m_parameterChangeSchemeName;
    NameString m_dwellerTag;
};

// The days `DayFrom` to `DayTo` pass off-screen: layers swap, a scheme
// changes the tagged dwellers, the radio may retune, the first dweller is
// placed at `SpawnPoint`, items named `VanishItem` go, and the day the
// memory hole ends may start at `CustomStartHour`.
class DravonTimelineMemoryHoleDef : public RTTIReflected<DravonTimelineMemoryHoleDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTimelineMemoryHoleDef";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonTimelineMemoryHoleDef>& builder);
    static void RegisterKeys(RTTIClassBuilder<DravonTimelineMemoryHoleDef>& builder, u32 classVersion);

    // "default", the id of a group's main event.
    DravonTimelineMemoryHoleDef();

    NameString m_layerToShow;
    NameString m_layerToHide;
    NameString m_eventGroupId;
    NameString m_eventId;
    NameString m_parameterChangeSchemeName;
    NameString m_dwellerTag;
    NameString m_vanishItem;
    NameString m_spawnPoint;
    // Negative: the radio keeps its frequency.
    float m_radioFrequency = -1.0f;
    i32 m_dayFrom = 0;
    i32 m_dayTo = 0;
    // Negative: the day starts at its usual hour.
    i32 m_customStartHour = -1;
};

// The dweller `DisappearDwellerName` leaves the shelter (with the items
// `DisapearItemNames`) `DaysAfterRequiredEvent` days after the required
// event; the next day begin tags the other dwellers and applies a scheme.
class DravonTimelineDwellerDisappearDef
    : public RTTIReflected<DravonTimelineDwellerDisappearDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTimelineDwellerDisappearDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonTimelineDwellerDisappearDef>& builder);

    // "default" for the required and the registered event ids.
    DravonTimelineDwellerDisappearDef();
    DravonTimelineDwellerDisappearDef(const DravonTimelineDwellerDisappearDef& other) : RTTIReflected(other)
    {
        *this = other;
    }
    DravonTimelineDwellerDisappearDef& operator=(const DravonTimelineDwellerDisappearDef& other);

    NameString m_disappearDwellerName;
    NameString m_tagToAddForDwellers;
    NameString m_requiredEventGroupId;
    NameString m_requiredEventId;
    NameString m_registerEventGroupId;
    NameString m_registerEventId;
    i32 m_daysAfterRequiredEvent = 0;
    NameString m_parameterChangeSchemeName;
    NameString m_layerToShow;
    NameString m_layerToHide;
    DynarraySafe<NameString> m_disapearItemNames;
    bool m_active = true;
};

// On day 1: a scheme for the tagged dwellers and an event logged.
class DravonTimelineInitialParametersDef
    : public RTTIReflected<DravonTimelineInitialParametersDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTimelineInitialParametersDef";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonTimelineInitialParametersDef>& builder);
    static void RegisterKeys(RTTIClassBuilder<DravonTimelineInitialParametersDef>& builder, u32 classVersion);

    NameString m_parameterChangeSchemeName;
    NameString m_dwellerTag;
    NameString m_eventGroupId;
    NameString m_eventId;
};

// Options in force on the day `[Req] Day` (any day when negative) once the
// `Required Events` have happened and until one of `Dissable By Events`
// has: schemes and four buttons of the night set-up the panels switch off.
class DravonVariousOptionsDef : public RTTIReflected<DravonVariousOptionsDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonVariousOptionsDef";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonVariousOptionsDef>& builder);
    static void RegisterKeys(RTTIClassBuilder<DravonVariousOptionsDef>& builder, u32 classVersion);

    DravonVariousOptionsDef() = default;
    DravonVariousOptionsDef(const DravonVariousOptionsDef& other) : RTTIReflected(other) { *this = other; }
    DravonVariousOptionsDef& operator=(const DravonVariousOptionsDef& other);

    bool m_disableScavengeButton = false;
    bool m_disableSleepInBedButton = false;
    bool m_disableSleepButton = false;
    bool m_disableWeaponGuardButton = false;
    i32 m_reqDay = -1;
    DynarraySafe<DravonParameterChangeSchemeDef> m_parameterChangeSchemes;
    DynarraySafe<DravonEventDef> m_requiredEvents;
    DynarraySafe<DravonEventDef> m_dissableByEvents;
};
