/*
 * Keeps the game's single tuning record, registers its keys and derives a few answers from its
 * values. On a load, OnPreDeserialize empties names and lists through Reset, the members are
 * filled, and OnPostDeserialize reports an unusable day length. The queries compute from the
 * current members on each call, so no cached result needs refreshing after a load. Walk-link kinds
 * combine a fixed table with costs from the members; the table and the array of cost members share
 * one index and must keep the same order.
 */
#include "game/config/DravonMainParams.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonMainParamsKeys.h"
#include "game/config/NameProperties.h"
#include "reflection/RTTIClass.h"
#include "resources/templates/TemplateManager.h"

#include <cmath>
#include <cstring>

static const RTTIRegistration<DravonMainParams> s_mainParamsRegistration;

namespace
{
DravonMainParams g_mainParams;

// The fixed part of the walk-link kind table; each Cost here is the default
// of the Movement key that sets it.
constexpr DravonWalkLinkKind kWalkLinkKinds[DravonMainParams::kWalkLinkKindCount] = {
    {"Simple", 0, 1, 0, 1.0f, 1, 1},   {"Stairs", 1, 0, 1, 1.0f, 1, 0},
    {"Ladder", 1, 0, 0, 3.0f, 0, 0},   {"LadderLong", 1, 0, 0, 3.0f, 0, 0},
    {"EdgeLeft", 1, 0, 0, 3.0f, 0, 0}, {"EdgeRight", 1, 0, 0, 3.0f, 0, 0},
    {"Hole", 1, 0, 0, 2.0f, 0, 0},     {"DoorIn", 0, 0, 0, 1.0f, 1, 0},
    {"DoorOut", 0, 0, 0, 1.0f, 1, 0},  {"SimpleNonStop", 0, 0, 0, 1.0f, 1, 0},
};

// The Movement key member that sets each kind's Cost, in table order (the
// keys come in another order in the file).
constexpr float DravonMainParams::*kWalkLinkCostMembers[DravonMainParams::kWalkLinkKindCount] = {
    &DravonMainParams::m_simpleMoveCost,   &DravonMainParams::m_stairsMoveCost,
    &DravonMainParams::m_ladderMoveCost,   &DravonMainParams::m_longLadderMoveCost,
    &DravonMainParams::m_edgeLeftMoveCost, &DravonMainParams::m_edgeRightMoveCost,
    &DravonMainParams::m_holeMoveCost,     &DravonMainParams::m_doorInMoveCost,
    &DravonMainParams::m_doorOutMoveCost,  &DravonMainParams::m_simpleNonStopMoveCost,
};

void RequestTemplateNamed(const NameString& name)
{
    if (!name.IsEmpty())
    {
        // An unknown name is passed over: the template manager answers false.
        (void)GetTemplateManager().RequestTemplate(name.GetText());
    }
}
} // namespace

DravonMainParams& GetDravonMainParams()
{
    return g_mainParams;
}

void DravonMainParams::RegisterRTTI(RTTIClassBuilder<DravonMainParams>& builder)
{
    // The version set on the record and the one that selects the keys must agree, or the record
    // would claim keys it does not hold.
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonMainParams::RegisterKeys(RTTIClassBuilder<DravonMainParams>& builder, u32 classVersion)
{
    MainParamsKeyList keys(builder, classVersion);
    // Each call adds its keys to the same list, so the order of the calls is part of the stored
    // key order.
    AddMainParamsShelterKeys(keys);
    AddMainParamsClockCameraKeys(keys);
    AddMainParamsCombatKeys(keys);
    AddMainParamsVisionKeys(keys);
    AddMainParamsMovementKeys(keys);
    AddMainParamsDebugGamepadKeys(keys);
    AddMainParamsAnimationKeys(keys);
}

void DravonMainParams::Reset()
{
    // Every name member is a top-level key, so the property list reaches
    // them all, also those added later.
    ClearNameProperties(*GetRTTIClass(), RTTIObjectAddress(this));
    // Unlike the names, lists are freed one by one. A new list member has to be added here, or its
    // old entries would survive loading a file that leaves it out.
    m_homeSceneNames.Free();
    m_disableStateIcons.Free();
    m_introSequence.Free();
    m_gameplayIntroMessages.Free();
    m_dwellerWeapons.Free();
    m_enemyWoundedLevels.Free();
    m_nightJobs.Free();
    m_defenseWeapons.Free();
    m_defenseMeleeWeapons.Free();
    m_dieAnimations.Free();
    m_dieInCloseCombatAnimations.Free();
    m_dwellerTagsToRemove.Free();
    m_cameraRotation = Vector(0.0f, 0.0f, 0.0f, 0.0f);
}

void DravonMainParams::OnPreDeserialize(u32 mode)
{
    DravonConfigBase::OnPreDeserialize(mode);
    // This has to happen before the read; emptying afterwards would wipe the values just loaded.
    Reset();
}

void DravonMainParams::OnPostDeserialize(u32 mode)
{
    DravonConfigBase::OnPostDeserialize(mode);
    // An unusable value is reported but kept. GetDayTimeScale makes the same test and answers 0,
    // so it never divides by it.
    if (!HasRunnableDayDuration())
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral,
            "Main Config: DayDurationInSeconds is %g; it must be a positive number of "
            "seconds, the day clock does not run",
            static_cast<double>(m_dayDurationInSeconds));
    }
}

void DravonMainParams::ReleaseResources(const char* packageName, DistributionFileList* resources)
{
    (void)packageName;
    (void)resources;
    // Despite the method's name, this step requests templates, and both parameters are ignored.
    RequestTemplateNamed(m_clickableObjectName);
    RequestTemplateNamed(m_moveDestinationTemplate);
    RequestTemplateNamed(m_gamepadPlacementHelperName);
}

void DravonMainParams::CollectMoreResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    (void)kind;
    for (const DravonIntroSequenceEntry& entry : m_introSequence)
    {
        // The kind argument plays no part, so each kind receives the same video names, added after
        // whatever the list already holds.
        if (entry.m_type == DravonIntroSequenceEntry::kTypeVideo)
        {
            names.Add(entry.m_data);
        }
    }
}

bool DravonMainParams::HasRunnableDayDuration() const
{
    // The comparison already fails for zero, negative numbers and NaN, which leaves positive
    // infinity for the second test.
    return m_dayDurationInSeconds > 0.0f && std::isfinite(m_dayDurationInSeconds);
}

float DravonMainParams::GetDayTimeScale() const
{
    if (!HasRunnableDayDuration())
    {
        return 0.0f;
    }
    // The end hour is expected not to lie below the begin hour, since the unsigned difference
    // would wrap to a huge number. With the default hours 7 and 21 and a day of 840 seconds, 14 x
    // 3600 / 840 gives 60 game seconds per real second.
    const u32 hours = m_dayEndHour - m_dayBeginHour;
    const float scale = static_cast<float>(hours) * 3600.0f / m_dayDurationInSeconds;
    // A tiny positive duration can push the quotient beyond the float range; the result is then 0
    // rather than infinity.
    return std::isfinite(scale) ? scale : 0.0f;
}

i32 DravonMainParams::GetComplicationTier(u32 gamesPlayed) const
{
    const i32 count = m_complicationTierMaxGamesPlayed.CurrentSize;
    for (i32 tier = 0; tier < count; ++tier)
    {
        // Bounds are exclusive and need to ascend for each tier to be reachable. With bounds 3 and
        // 10, 2 games give tier 0, 3 games give tier 1, and 10 games give tier 2, past the last
        // bound.
        if (m_complicationTierMaxGamesPlayed[tier] > gamesPlayed)
        {
            return tier;
        }
    }
    return count;
}

i32 DravonMainParams::GetComplicationTierMaxGames(i32 tier) const
{
    // The casts fold two range tests into one: tier -1 becomes 4294967295 and is turned away like
    // an index past the end.
    if (static_cast<u32>(tier) >= static_cast<u32>(m_complicationTierMaxGamesPlayed.CurrentSize))
    {
        return 0;
    }
    // Because the bound itself belongs to the next tier, a bound of 3 gives 2 as the highest
    // number of games still in this tier.
    return static_cast<i32>(m_complicationTierMaxGamesPlayed[tier] - 1u);
}

bool DravonMainParams::GetWalkLinkKind(u32 index, DravonWalkLinkKind& kind) const
{
    if (index >= kWalkLinkKindCount)
    {
        return false;
    }
    // The whole row is copied first and its Cost replaced afterwards; in the other order the
    // table's default would overwrite the configured cost.
    kind = kWalkLinkKinds[index];
    kind.Cost = this->*kWalkLinkCostMembers[index];
    return true;
}

const char* DravonMainParams::GetWalkLinkKindName(u32 index)
{
    return index < kWalkLinkKindCount ? kWalkLinkKinds[index].Name : nullptr;
}

bool DravonMainParams::FindWalkLinkKind(const char* name, u32& index)
{
    // strcmp must not receive a null pointer, so a null name is answered before the search.
    if (name == nullptr)
    {
        return false;
    }
    for (u32 i = 0; i < kWalkLinkKindCount; ++i)
    {
        // Whole names are compared, so "Ladder" does not match "LadderLong". The table's names are
        // distinct, so at most one row can match.
        if (std::strcmp(kWalkLinkKinds[i].Name, name) == 0)
        {
            index = i;
            return true;
        }
    }
    return false;
}
