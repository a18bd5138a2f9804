/*
 * Decides whether visitors who want to join may come, gives them a starting condition for the day
 * and makes them dwellers on acceptance. SpawnVisitors applies the condition and may set
 * m_needsCare, which Leave reads later to choose how an unanswered visit ends. OnAccept works on
 * the visitors still in the base class's list, and the forced kind runs that same acceptance
 * before it applies a parameter scheme. Setting parameters can run handlers that end a visitor, so
 * weak pointers are tested again between steps.
 */
#include "game/story/visits/DravonJoiningDwellerVisitEntries.h"

#include "core/random/Rand.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonGameSetup.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/visits/DravonJoiningDwellerInitialState.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "resources/templates/EntityTemplate.h"

static const RTTIRegistration<DravonJoiningDwellerVisitEntry> s_joiningDwellerVisitEntryRegistration;
static const RTTIRegistration<DravonForceJoinDwellerVisitEntry> s_forceJoinDwellerVisitEntryRegistration;

namespace joiningdwellervisitentries
{
// Room for a full path below the template directory.
constexpr u32 kTemplateNameCapacity = 260;

// Whether `entity` was made from the template whose full name is `name`.
bool IsMadeFromTemplate(const Entity& entity, const NameString& name)
{
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    if (entityTemplate == nullptr || name.IsEmpty())
        return false;
    char fullName[kTemplateNameCapacity];
    entityTemplate->GetFullName(fullName, sizeof(fullName), false);
    return name.Equals(fullName);
}

// The focus goes back to the dweller who had it once it has been
// re-validated: joining visitors may change who can hold it.
void RefreshFocus()
{
    DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
    DravonGameEntity* focused = focus.GetFocusedDweller();
    // Called for its effect on the focus data: the dweller it returns is ignored, and the one read
    // beforehand is set again, even when that is null.
    focus.GetValidFocusedDweller();
    focus.SetFocusedDweller(focused);
}
} // namespace joiningdwellervisitentries

void DravonJoiningDwellerVisitEntry::RegisterRTTI(RTTIClassBuilder<DravonJoiningDwellerVisitEntry>& builder)
{
    builder.SetVersion(kClassVersion);
    builder.Add("NeededFreeDwellerSlots", &DravonJoiningDwellerVisitEntry::m_neededFreeDwellerSlots)
        .SinceVersion(2);
}

bool DravonJoiningDwellerVisitEntry::IsAvailable() const
{
    if (!DravonVisitEntry::IsAvailable())
        return false;
    const DravonScene* scene = GetRunningDravonScene();
    const i32 atHome = scene != nullptr ? scene->GetDwellerCount() : 0;
    // Dwellers out scavenging are added to those at home. With 3 at home, 1 scavenging and 1
    // needed slot the sum is 5, so a cap of 5 still lets the visit come and a cap of 4 does not.
    const i32 scavenging = GetDravonScavengeReturnSystem().GetScavengerCount();
    // In 64 bits: the slots come from data and may be anything.
    const i64 needed = static_cast<i64>(atHome) + m_neededFreeDwellerSlots + scavenging;
    return needed <= GetDravonMainParams().m_dwellerCap;
}

bool DravonJoiningDwellerVisitEntry::IsObsolete() const
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return false;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        const DravonGameEntity* dweller = scene->GetDweller(i);
        if (dweller == nullptr)
            continue;
        // One match is enough: a visit that would bring several characters is obsolete as soon as
        // a single one of them already lives in the scene.
        for (const NameString& name : m_templatesToSpawn)
        {
            if (joiningdwellervisitentries::IsMadeFromTemplate(*dweller, name))
                return true;
        }
    }
    return false;
}

void DravonJoiningDwellerVisitEntry::SpawnVisitors()
{
    // The base class has to run first, because it fills the list of visitors that the rest of this
    // method reads.
    DravonVisitEntry::SpawnVisitors();

    const DynarraySafe<SafePointer<DravonGameEntity>>& visitors = GetSpawnedVisitors();
    for (const SafePointer<DravonGameEntity>& visitor : visitors)
    {
        // A child comes with its own: nobody's state is touched.
        if (visitor && visitor->IsInGroups(DRAVON_GROUP_ITEM) && visitor->HasTag(kKidTag))
            return;
    }
    // All visitors share the entry found for the current day, but each one draws a variant of its
    // own from it. Visitors that are not item entities are passed over.
    const DravonJoiningDwellerInitialStateEntry* state =
        GetDravonVisitsSystemConfig().FindJoiningDwellerInitialState(static_cast<i32>(GetDravonCurrentDay()));
    if (state == nullptr)
        return;
    // By index: setting parameters runs the visitors' handlers.
    for (i32 i = 0; i < visitors.Size(); ++i)
    {
        if (DravonItemEntity* item = DravonItemEntity::From(visitors[i].Get()))
            ApplyInitialState(*item, *state);
    }
}

void DravonJoiningDwellerVisitEntry::ApplyInitialState(DravonItemEntity& visitor,
                                                       const DravonJoiningDwellerInitialStateEntry& state)
{
    // Guards the modulo below against a zero divisor. An entry without variants also leaves the
    // visitor's depression as it was.
    const i32 variantCount = state.m_variants.Size();
    if (variantCount <= 0)
        return;
    // The remainder turns the draw into an index: with 3 variants, a draw of 7 gives index 1.
    const DravonJoiningDwellerInitialStateVariantEntry& variant = state.m_variants[Rand() % variantCount];
    static const NameString kWounded(kWoundedParameter);
    static const NameString kSick(kSickParameter);
    static const NameString kDepressed(kDepressedParameter);
    // The value-changed handlers may end the visitor.
    const SafePointer<DravonItemEntity> alive(&visitor);
    for (i32 p = 0; alive && p < variant.m_params.Size(); ++p)
    {
        const DravonJoiningDwellerInitialStateVariantParamEntry& param = variant.m_params[p];
        visitor.SetParameterValue(param.m_param, param.m_paramValue);
        // A value of 0 does not count as an ailment, so "Wounded" at 0 leaves the flag alone. The
        // flag belongs to the whole visit: one wounded or sick visitor sets it for the group.
        if (param.m_paramValue > 0.0f && (param.m_param == kWounded || param.m_param == kSick))
            m_needsCare = true;
    }
    if (!alive)
        return;
    // Set after the variant's values, so the configured default replaces a depression the variant
    // may have given. Dependencies are solved once, when all values are in place.
    visitor.SetParameterValue(kDepressed,
                              static_cast<float>(GetDravonVisitsSystemConfig().m_defaultDepression));
    if (alive)
        visitor.SolveParameterDependency(false);
}

void DravonJoiningDwellerVisitEntry::OnAccept()
{
    // Vanished visitors go first; the first one still alive is then handed to FinishAccepted, or
    // null when nobody is left.
    DropVanishedVisitors();
    static const NameString kVisitDisabled(kVisitDisabledTag);
    static const NameString kDwellerJoined(kDwellerJoinedTag);
    DravonGameEntity* first = nullptr;
    for (const SafePointer<DravonGameEntity>& visitor : GetSpawnedVisitors())
    {
        if (!visitor)
            continue;
        if (first == nullptr)
            first = visitor.Get();
        visitor->AddTag(kVisitDisabled);
        visitor->AddTag(kDwellerJoined);
    }
    // Runs after the loop, so the focus is validated with all the joining visitors already tagged.
    joiningdwellervisitentries::RefreshFocus();
    FinishAccepted(first);
}

void DravonJoiningDwellerVisitEntry::Leave()
{
    // Applies to an unanswered visit with a wounded or sick visitor: its guests are taken out of
    // the scene at once and the visit is logged as ignored. Any other visit goes straight to the
    // base class.
    if (m_needsCare && m_state == kSpawned)
    {
        DropVanishedVisitors();
        DravonScene* scene = GetRunningDravonScene();
        DynarraySafe<SafePointer<DravonGameEntity>>& visitors = SpawnedVisitors();
        if (scene != nullptr)
        {
            for (i32 i = 0; i < visitors.Size(); ++i)
            {
                DravonGameEntity* visitor = visitors[i].Get();
                if (visitor != nullptr && visitor->HasTag(kGuestTag))
                    scene->RemoveEntityNow(visitor);
            }
        }
        // Emptied even without a running scene, so the base class's Leave below finds no visitors
        // in the list. A visitor without the guest tag stays in the scene and is merely dropped
        // from this list.
        visitors.Clear();
        LogVisitor(kOutcomeIgnored, nullptr, NameString(kDwellerIgnoredName));
    }
    DravonVisitEntry::Leave();
}

NameString DravonJoiningDwellerVisitEntry::GetName() const
{
    static const NameString kDwellerVisit(kDwellerVisitName);
    if (!m_name.Equals(kSonReturnVisitName))
        return kDwellerVisit;
    if (!GetDravonGlobalState().GetGameSetup().GetTimelineDefinitionName().Equals(kStoryTwoTimeline))
        return kDwellerVisit;
    // Asking for the name has a side effect: the achievement is unlocked before the diary is read,
    // whichever name is returned in the end.
    GetDravonGameDelegate().UnlockAchievement(kBackHomeAchievement);
    static const NameString kClimaxGroup(kClimaxEventGroup);
    static const NameString kKeptOpen(kClimaxDoorKeptOpenEvent);
    static const NameString kBarred(kClimaxDoorBarredEvent);
    const DravonDiary& diary = GetDravonDiary();
    // Zero days since the event counts as well. The open door is tested first and wins if the
    // diary holds both events; with neither, the general name is used.
    if (diary.GetDaysFromEvent(kClimaxGroup, kKeptOpen) >= 0)
        return NameString(kSonReturnWelcomedName);
    if (diary.GetDaysFromEvent(kClimaxGroup, kBarred) >= 0)
        return NameString(kSonReturnUnwelcomeName);
    return kDwellerVisit;
}

void DravonForceJoinDwellerVisitEntry::RegisterRTTI(
    RTTIClassBuilder<DravonForceJoinDwellerVisitEntry>& builder)
{
    builder.Add("AppliedParameterSchemaOnJoin",
                &DravonForceJoinDwellerVisitEntry::m_appliedParameterSchemaOnJoin);
}

void DravonForceJoinDwellerVisitEntry::OnAccept()
{
    // The ordinary acceptance comes first, so the scheme reaches the visitors that are still
    // listed after it. An empty or unknown scheme name leaves the joining itself complete.
    DravonJoiningDwellerVisitEntry::OnAccept();
    if (m_appliedParameterSchemaOnJoin.IsEmpty())
        return;
    const DravonParametersChangeSchemeData* scheme =
        GetDravonEmotionalInfluenceConfig().FindParameterChangeScheme(m_appliedParameterSchemaOnJoin);
    if (scheme == nullptr)
        return;
    const DynarraySafe<SafePointer<DravonGameEntity>>& visitors = GetSpawnedVisitors();
    for (i32 i = 0; i < visitors.Size(); ++i)
    {
        DravonItemEntity* visitor = DravonItemEntity::From(visitors[i].Get());
        if (visitor == nullptr)
            continue;
        // The value-changed handlers may end the visitor.
        const SafePointer<DravonItemEntity> alive(visitor);
        if (!scheme->ApplyValuesTo(*visitor))
            continue;
        visitor->SolveParameterDependency(false);
        if (alive)
            visitor->SendGameEvent(DRAVON_EVENT_UPDATEMORALE, nullptr, true);
    }
}
