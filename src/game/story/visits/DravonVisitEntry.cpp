/*
 * Holds the data side of a visit entry: its stored keys, the texts shown for it and the resources
 * it needs. The registration fills the fields, and the remaining methods only read them. GetTitle
 * and GetDescription switch together on the postponed flag, while RequestTemplates and
 * CollectResourceNames pass on the visitor templates and the portrait, skipping empty names.
 */
#include "game/story/visits/DravonVisitEntry.h"

#include "game/config/EnumeratedValueProperty.h"
#include "resources/templates/TemplateManager.h"

static const RTTIRegistration<DravonVisitEntry> s_visitEntryRegistration;

namespace DravonVisitEntryRegistration
{
// A name's index is its ChildDependency value, so the order must follow the enumeration: index 2
// is kOnlyWhenChildNotPresent. The null ends the list.
const char* const kChildDependencyNames[] = {"None", "Only when child present", "Only when child NOT present",
                                             "Only when child WAS NEVER present", nullptr};
constexpr const char* kTextureFolder = "Textures";
// The editor groups head this many following keys.
constexpr i32 kPostponeKeyCount = 6;
constexpr i32 kStoryKeyCount = 4;
} // namespace DravonVisitEntryRegistration

// The retry flag and the chosen story follow-up get no key, so they are not stored through this
// registration.
void DravonVisitEntry::RegisterRTTI(RTTIClassBuilder<DravonVisitEntry>& builder)
{
    using E = DravonVisitEntry;
    namespace R = DravonVisitEntryRegistration;
    builder.SetVersion(kClassVersion);
    builder.Add("Name", &E::m_name);
    AddEnumeratedValue(builder, "Type", &E::m_type, GetVisitTypeValueNames());
    builder.Add("VisitTitle", &E::m_visitTitle);
    builder.Add("VisitDescription", &E::m_visitDescription);
    builder.Add("TemplatesToSpawn", &E::m_templatesToSpawn);
    builder.Add("TagsForSawnedEntities", &E::m_tagsForSawnedEntities);
    builder.Add("SpeechTagsForSawnedEntities", &E::m_speechTagsForSawnedEntities);
    builder.Add("SpeechVariantForSawnedEntities", &E::m_speechVariantForSawnedEntities);
    builder.Add("PortraitTextureName", &E::m_portraitTextureName, kTextureFlags, nullptr, R::kTextureFolder);
    builder.Add("PortraitTextureTileData", &E::m_portraitTextureTileData);
    builder.Add("State", &E::m_state, kHintFlags);
    AddEnumeratedValue(builder, "ChildDependency", &E::m_childDependency, R::kChildDependencyNames)
        .SinceVersion(2);
    builder.Add("isImportant", &E::m_isImportant).SinceVersion(4);
    builder.Add("isRepetable", &E::m_isRepetable).SinceVersion(4);
    builder.Add("FixedSpawnHour", &E::m_fixedSpawnHour).SinceVersion(4);
    builder.Add("FixedExitHour", &E::m_fixedExitHour).SinceVersion(5);
    // The count covers the keys from "CanBePostponed" to "PostponedVisitTitle". A key added to or
    // taken from this run needs the count changed too, or the group would end at the wrong key;
    // the same holds for "Story".
    builder.AddGroup("Postpone", R::kPostponeKeyCount);
    builder.Add("CanBePostponed", &E::m_canBePostponed);
    builder.Add("NeverendingPostpone", &E::m_neverendingPostpone).SinceVersion(3);
    builder.Add("FixedDaysPostpone", &E::m_fixedDaysPostpone).SinceVersion(3);
    builder.Add("Postponed", &E::m_postponed, kHintFlags);
    builder.Add("PostponedVisitDescription", &E::m_postponedVisitDescription);
    builder.Add("PostponedVisitTitle", &E::m_postponedVisitTitle);
    builder.AddGroup("Story", R::kStoryKeyCount);
    builder.Add("StoryEnabled", &E::m_storyEnabled);
    builder.Add("InitialVisit", &E::m_initialVisit);
    builder.Add("PositiveNextVisitName", &E::m_positiveNextVisitName);
    builder.Add("NegativeNextVisitName", &E::m_negativeNextVisitName);
}

// The flag decides, not `m_state`, so the postponed text stays in use when the state moves on from
// kPostponed. An empty postponed text is returned as it is, without falling back to the plain one.
NameString DravonVisitEntry::GetDescription() const
{
    return m_postponed ? m_postponedVisitDescription : m_visitDescription;
}

NameString DravonVisitEntry::GetTitle() const
{
    return m_postponed ? m_postponedVisitTitle : m_visitTitle;
}

// A name listed twice is requested twice.
void DravonVisitEntry::RequestTemplates()
{
    for (const NameString& name : m_templatesToSpawn)
    {
        if (!name.IsEmpty())
            GetTemplateManager().RequestTemplate(name.c_str());
    }
}

// Adds to what the caller's list already holds, without clearing it or looking for duplicates;
// `kind` makes no difference here.
void DravonVisitEntry::CollectResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    (void)kind;
    if (!m_portraitTextureName.IsEmpty())
        names.Add(m_portraitTextureName);
}
