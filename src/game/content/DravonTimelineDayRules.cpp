/*
 * Gives the reflection system the keys of five day-rule records and defines the event id presets
 * and assignments that some of them need. Three records are versioned: their RegisterRTTI sets the
 * class version and hands the same number to RegisterKeys, so the current form and older ones come
 * from one key list. The other two add their keys directly. Both assignment operators also serve
 * the copy constructors, so they decide what a copied record carries.
 */
#include "game/content/DravonTimelineDayRules.h"

#include "game/config/VersionedKeyList.h"
#include "game/content/DravonTimelineFlags.h"
#include "reflection/SerializationMode.h"

// Nothing refers to these objects again; they are built during static initialization for the work
// of their constructors, in the order written.
static const RTTIRegistration<DravonParameterChangeSchemeDef> s_parameterChangeSchemeDefRegistration;
static const RTTIRegistration<DravonTimelineMemoryHoleDef> s_timelineMemoryHoleDefRegistration;
static const RTTIRegistration<DravonTimelineDwellerDisappearDef> s_timelineDwellerDisappearDefRegistration;
static const RTTIRegistration<DravonTimelineInitialParametersDef> s_timelineInitialParametersDefRegistration;
static const RTTIRegistration<DravonVariousOptionsDef> s_variousOptionsDefRegistration;

void DravonParameterChangeSchemeDef::RegisterRTTI(RTTIClassBuilder<DravonParameterChangeSchemeDef>& builder)
{
    builder.Add("ParameterChangeSchemeName", &DravonParameterChangeSchemeDef::m_parameterChangeSchemeName);
    builder.Add("DwellerTag", &DravonParameterChangeSchemeDef::m_dwellerTag);
}

// Only the event id is preset here; the group id stays a default-built name, and the days,
// frequency and hour take their in-class values.
DravonTimelineMemoryHoleDef::DravonTimelineMemoryHoleDef() : m_eventId("default") {}

void DravonTimelineMemoryHoleDef::RegisterRTTI(RTTIClassBuilder<DravonTimelineMemoryHoleDef>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

// The number after a member is the first class version whose files hold that key; keys without one
// belong to every version. Version 1 gives 11 keys here, with EventID right after LayerToHide, and
// version 2 gives 12. A new key needs a raised kClassVersion and that number as its argument, or
// the form of older files would change with it.
void DravonTimelineMemoryHoleDef::RegisterKeys(RTTIClassBuilder<DravonTimelineMemoryHoleDef>& builder,
                                               u32 classVersion)
{
    using R = DravonTimelineMemoryHoleDef;
    VersionedKeyList<R> keys(builder, classVersion);
    keys.Key("LayerToShow", &R::m_layerToShow);
    keys.Key("LayerToHide", &R::m_layerToHide);
    keys.Key("EventGroupID", &R::m_eventGroupId, 2);
    keys.Key("EventID", &R::m_eventId);
    keys.Key("ParameterChangeSchemeName", &R::m_parameterChangeSchemeName);
    keys.Key("DwellerTag", &R::m_dwellerTag);
    keys.Key("VanishItem", &R::m_vanishItem);
    keys.Key("SpawnPoint", &R::m_spawnPoint);
    keys.Key("RadioFrequency", &R::m_radioFrequency);
    keys.Key("DayFrom", &R::m_dayFrom);
    keys.Key("DayTo", &R::m_dayTo);
    keys.Key("CustomStartHour", &R::m_customStartHour);
}

DravonTimelineDwellerDisappearDef::DravonTimelineDwellerDisappearDef()
    : m_requiredEventId("default"), m_registerEventId("default")
{
}

// The copy constructor runs this on a freshly built record, so a field left out here would keep
// its in-class value in the copy: without m_active, a disappearance already switched off would be
// copied as active again.
DravonTimelineDwellerDisappearDef&
DravonTimelineDwellerDisappearDef::operator=(const DravonTimelineDwellerDisappearDef& other)
{
    if (this == &other)
        return *this;
    m_disappearDwellerName = other.m_disappearDwellerName;
    m_tagToAddForDwellers = other.m_tagToAddForDwellers;
    m_requiredEventGroupId = other.m_requiredEventGroupId;
    m_requiredEventId = other.m_requiredEventId;
    m_registerEventGroupId = other.m_registerEventGroupId;
    m_registerEventId = other.m_registerEventId;
    m_daysAfterRequiredEvent = other.m_daysAfterRequiredEvent;
    m_parameterChangeSchemeName = other.m_parameterChangeSchemeName;
    m_layerToShow = other.m_layerToShow;
    m_layerToHide = other.m_layerToHide;
    m_disapearItemNames.Assign(other.m_disapearItemNames);
    m_active = other.m_active;
    return *this;
}

void DravonTimelineDwellerDisappearDef::RegisterRTTI(
    RTTIClassBuilder<DravonTimelineDwellerDisappearDef>& builder)
{
    using R = DravonTimelineDwellerDisappearDef;
    builder.Add("DisappearDwellerName", &R::m_disappearDwellerName);
    builder.Add("TagToAddForDwellers", &R::m_tagToAddForDwellers);
    builder.Add("RequiredEventGroupID", &R::m_requiredEventGroupId);
    builder.Add("RequiredEventID", &R::m_requiredEventId);
    // Keys have their own order, not that of the members: this one comes before the registered
    // event's ids, while m_daysAfterRequiredEvent is declared after them.
    builder.Add("DaysAfterRequiredEvent", &R::m_daysAfterRequiredEvent);
    builder.Add("RegisterEventGroupID", &R::m_registerEventGroupId);
    builder.Add("RegisterEventID", &R::m_registerEventId);
    builder.Add("ParameterChangeSchemeName", &R::m_parameterChangeSchemeName);
    builder.Add("LayerToShow", &R::m_layerToShow);
    builder.Add("LayerToHide", &R::m_layerToHide);
    builder.Add("DisapearItemNames", &R::m_disapearItemNames, kPropertyHintList);
    builder.Add("Active", &R::m_active, kTimelineRunTimeMarkFlags);
}

void DravonTimelineInitialParametersDef::RegisterRTTI(
    RTTIClassBuilder<DravonTimelineInitialParametersDef>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

// Version 1 gives three keys, version 2 all four. No constructor presets the event id in this
// record, so until a value is read it is a default-built name, not "default".
void DravonTimelineInitialParametersDef::RegisterKeys(
    RTTIClassBuilder<DravonTimelineInitialParametersDef>& builder, u32 classVersion)
{
    using R = DravonTimelineInitialParametersDef;
    VersionedKeyList<R> keys(builder, classVersion);
    keys.Key("ParameterChangeSchemeName", &R::m_parameterChangeSchemeName);
    keys.Key("DwellerTag", &R::m_dwellerTag);
    keys.Key("EventGroupID", &R::m_eventGroupId, 2);
    keys.Key("EventID", &R::m_eventId);
}

// Each field must be listed, as the copy constructor relies on it: if m_reqDay were missing, a
// copy of options for day 5 would hold -1 and so stand for any day.
DravonVariousOptionsDef& DravonVariousOptionsDef::operator=(const DravonVariousOptionsDef& other)
{
    if (this == &other)
        return *this;
    m_disableScavengeButton = other.m_disableScavengeButton;
    m_disableSleepInBedButton = other.m_disableSleepInBedButton;
    m_disableSleepButton = other.m_disableSleepButton;
    m_disableWeaponGuardButton = other.m_disableWeaponGuardButton;
    m_reqDay = other.m_reqDay;
    m_parameterChangeSchemes.Assign(other.m_parameterChangeSchemes);
    m_requiredEvents.Assign(other.m_requiredEvents);
    m_dissableByEvents.Assign(other.m_dissableByEvents);
    return *this;
}

void DravonVariousOptionsDef::RegisterRTTI(RTTIClassBuilder<DravonVariousOptionsDef>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonVariousOptionsDef::RegisterKeys(RTTIClassBuilder<DravonVariousOptionsDef>& builder,
                                           u32 classVersion)
{
    using R = DravonVariousOptionsDef;
    VersionedKeyList<R> keys(builder, classVersion);
    keys.Key("[Req] Day", &R::m_reqDay);
    // Both event lists belong to version 2 alone: version 1 gives six of the eight keys.
    keys.Key("Required Events", &R::m_requiredEvents, 2);
    keys.Key("Dissable By Events", &R::m_dissableByEvents, 2);
    keys.Key("ParameterChangeSchemes", &R::m_parameterChangeSchemes, 0, kPropertyHintList);
    keys.Key("DisableScavengeButton", &R::m_disableScavengeButton);
    keys.Key("DisableSleepInBedButton", &R::m_disableSleepInBedButton);
    keys.Key("DisableSleepButton", &R::m_disableSleepButton);
    keys.Key("DisableWeaponGuardButton", &R::m_disableWeaponGuardButton);
}
