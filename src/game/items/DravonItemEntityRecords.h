#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonItemElementConfigParameterInfluence.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The small records an item entity holds by value: saved with it (scene
// files and saved games) under the keys given in each registration. Copying
// one copies its names by reference and its arrays element by element.

// How far the entity's named action has progressed (0 to 1), kept across
// saving so that an interrupted action resumes where it stopped.
class DravonActionProgressEntry : public RTTIReflected<DravonActionProgressEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonActionProgressEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonActionProgressEntry>& builder);

    NameString m_actionName;
    float m_progress = 0.0f;
};

// The last day (and, while scavenging, the last night) on which the
// character consumed the item `m_itemName`: what "once a day" items are
// judged by.
class DravonItemEntityConsumptionMarker
    : public RTTIReflected<DravonItemEntityConsumptionMarker, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemEntityConsumptionMarker";
    static void RegisterRTTI(RTTIClassBuilder<DravonItemEntityConsumptionMarker>& builder);

    NameString m_itemName;
    u32 m_day = 0;
    u32 m_night = 0;
};

// A parameter value the template writes into its entities when they are
// first set up.
class DravonItemEntityForcedParameterValueEntry
    : public RTTIReflected<DravonItemEntityForcedParameterValueEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemEntityForcedParameterValueEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonItemEntityForcedParameterValueEntry>& builder);

    NameString m_parameterName;
    float m_parameterValue = 0.0f;
};

// A factor on what worked devices do to one parameter of a character of
// this template; a new entry leaves the effect as it is.
class DravonItemWorkerModifierMultiplierEntry
    : public RTTIReflected<DravonItemWorkerModifierMultiplierEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemWorkerModifierMultiplierEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonItemWorkerModifierMultiplierEntry>& builder);

    NameString m_parameterName;
    float m_multiplier = 1.0f;
};

// An item the character consumed whose influences have not all acted yet:
// copies of the definition's influence records, each counting down its own
// delay ("Delay Time (Days)") and holding the takings still needed today
// ("Full Influence (Times)", reloaded from the definition every day begin).
class DravonItemStateEntry : public RTTIReflected<DravonItemStateEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemStateEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonItemStateEntry>& builder);

    DravonItemStateEntry() = default;
    // Copies the name and every influence copy.
    DravonItemStateEntry(const DravonItemStateEntry& other) { *this = other; }
    DravonItemStateEntry& operator=(const DravonItemStateEntry& other)
    {
        if (this != &other)
        {
            m_itemName = other.m_itemName;
            m_influences.Assign(other.m_influences);
            m_levelInfluences.Assign(other.m_levelInfluences);
        }
        return *this;
    }
    DravonItemStateEntry(DravonItemStateEntry&&) = default;
    DravonItemStateEntry& operator=(DravonItemStateEntry&&) = default;

    bool HasInfluences() const { return !m_influences.IsEmpty() || !m_levelInfluences.IsEmpty(); }

    NameString m_itemName;
    DynarraySafe<DravonItemElementConfigParameterInfluence> m_influences;
    DynarraySafe<DravonItemElementConfigParameterInfluence> m_levelInfluences;
};

// One named parameter of an item entity: a continuous value and a discrete
// level, with the level's history. The fragment sum is run-time state of
// spread-out influences (how much of a full influence today's takings have
// gathered) and is never saved.
class DravonItemParameterEntry : public RTTIReflected<DravonItemParameterEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemParameterEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonItemParameterEntry>& builder);

    NameString m_name;
    float m_value = 0.0f;
    i32 m_level = 0;
    i32 m_previousLevel = 0;
    // The day of the war of the last level change.
    i32 m_levelChangeDay = 0;
    // How many times the level changed.
    i32 m_levelChangeId = 0;
    bool m_fragmentedState = false;
    float m_fragmentSum = 0.0f;
};

// The running state of one parameter modifier of a device: `m_modifierIndex`
// indexes the modifier list of the device's item definition, `m_timer` is
// in game hours. A new entry is switched on.
class DravonItemParameterModifierEntry
    : public RTTIReflected<DravonItemParameterModifierEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemParameterModifierEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonItemParameterModifierEntry>& builder);

    i32 m_modifierIndex = 0;
    float m_timer = 0.0f;
    bool m_turnedOn = true;
    float m_cumulatedValue = 0.0f;
};

// A note on the character sheet about a recovery in progress (never saved):
// `m_key` is the parameter it concerns (or a replacement name), `m_text` a
// text key, shown also in the sheet's short form when `m_shortForm` is set.
struct DravonRecoveryInfoEntry
{
    NameString m_key;
    NameString m_text;
    bool m_shortForm = false;
};
