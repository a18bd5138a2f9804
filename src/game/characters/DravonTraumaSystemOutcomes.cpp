#include "game/characters/DravonTraumaSystem.h"

#include "core/log/GameConsole.h"
#include "core/random/RandomMWC.h"
#include "game/characters/DravonChildInteractionPointsQuery.h"
#include "game/characters/DravonChildProtectorQuery.h"
#include "game/characters/DravonDwellerState.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonTraumaEffectData.h"
#include "game/config/DravonGlobalStealTable.h"
#include "game/config/DravonStimulantsConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/items/DravonItemCountEntry.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"

#include <algorithm>
#include <limits>

// What each trauma effect does to the shelter. The children's effects, the
// fight and the breakdown of a shelter whose dwellers are all broken have
// files of their own (…OutcomesChildren.cpp, …OutcomesFight.cpp,
// …OutcomesBreakdown.cpp).

namespace TraumaOutcomes
{
// Entry flags of the trauma entries: an effect that ends a dweller's stay,
// and one it lives through.
constexpr u32 kFinalEntryFlags = 4;
constexpr u32 kPassingEntryFlags = 2;
// Stimulant kinds of DRAVON_EVENT_CONSUME_STIMULANT.
constexpr i32 kCigarettes = 2;
constexpr i32 kBooze = 4;
// The chat partner search starts above every "Tired" value.
constexpr float kChatStartTiredness = 200.0f;

i32 DwellerState(DravonGameEntity& dweller)
{
    i32 state = -1;
    dweller.SendGameEvent(DRAVON_EVENT_GET_DWELLER_STATE_INFO, &state, true);
    return state;
}

void SetDwellerState(DravonGameEntity& dweller, i32 state)
{
    dweller.SendGameEvent(DRAVON_EVENT_SET_DWELLER_STATE, &state, true);
}

float ParameterValue(DravonGameEntity& dweller, const char* name)
{
    const DravonItemEntity* item = DravonItemEntity::From(&dweller);
    return item != nullptr ? item->GetParameterValue(NameString(name)) : 0.0f;
}

void ConsumeStimulant(DravonGameEntity& dweller, i32 kind, i32 count)
{
    DravonConsumeStimulantRequest request;
    request.Kind = kind;
    request.Count = count;
    dweller.SendGameEvent(DRAVON_EVENT_CONSUME_STIMULANT, &request, true);
}

// The cigarettes a smoker's crisis burns: a multiply-with-carry draw over
// "Remove from" … "Remove to". Bounds given the wrong way round read as the
// range between them (the plain formula would divide by zero, or give
// counts far beyond both bounds).
i32 CigaretteCount()
{
    const DravonStimulantsConfig& stimulants = GetDravonStimulantsConfig();
    const u32 low = std::min(stimulants.m_removeFrom, stimulants.m_removeTo);
    const u32 high = std::max(stimulants.m_removeFrom, stimulants.m_removeTo);
    const u32 span = high - low + 1u;
    const u32 draw = RandomMWC();
    const u32 count = span == 0u ? draw : draw % span + low; // span 0: the whole u32 range
    return static_cast<i32>(std::min<u32>(count, static_cast<u32>(std::numeric_limits<i32>::max())));
}

bool IsStoryThreeBuildUpTriggered()
{
    static const NameString s_group("ZK_Story3_Backbone");
    static const NameString s_event("ZK_Story3_Backbone_TriggerBuildUp");
    return GetDravonDiary().GetDaysFromEvent(s_group, s_event) >= 0;
}
} // namespace TraumaOutcomes

void DravonTraumaSystem::RemoveWithReason(DravonGameEntity* dweller, const char* reason, bool blockDiary)
{
    if (dweller == nullptr)
        return;
    DravonDiary& diary = GetDravonDiary();
    const bool wasBlocked = diary.IsBlocked();
    if (blockDiary)
        diary.SetBlocked(true);
    SafePointer<DravonGameEntity> watched(dweller);
    dweller->Die(NameString(reason), 0, false, 0.0f);
    if (DravonScene* scene = GetRunningDravonScene())
    {
        if (watched.Get() != nullptr)
            scene->RemoveEntityNow(watched.Get());
    }
    if (blockDiary)
        diary.SetBlocked(wasBlocked);
}

DravonGameEntity* DravonTraumaSystem::FindClosestToKid(DravonGameEntity* kid)
{
    const DravonScene* scene = GetRunningDravonScene();
    if (kid == nullptr || scene == nullptr)
        return nullptr;
    DravonGameEntity* closest = nullptr;
    float best = 0.0f;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        DravonGameEntity* candidate = scene->GetDweller(i);
        if (candidate == nullptr || candidate == kid || candidate->IsDead())
            continue;
        DravonChildInteractionPointsQuery query;
        query.Candidate = candidate;
        kid->SendGameEvent(DRAVON_EVENT_GETCHILDINTERACTIONPOINTS, &query, false);
        if (closest == nullptr || query.Points > best)
        {
            closest = candidate;
            best = query.Points;
        }
    }
    return closest;
}

NameString DravonTraumaSystem::GetKidCompanionName(DravonGameEntity* kid)
{
    DravonGameEntity* companion = FindKidCompanion(kid);
    return companion != nullptr ? companion->GetDwellerName() : DravonPersonalInfo().m_name;
}

DravonGameEntity* DravonTraumaSystem::FindKidCompanion(DravonGameEntity* kid)
{
    if (kid == nullptr)
        return nullptr;
    DravonChildProtectorQuery protector;
    kid->SendGameEvent(DRAVON_EVENT_GETCHILDPROTECTOR, &protector, false);
    if (protector.protector != nullptr && protector.protector != kid && !protector.protector->IsDead())
        return protector.protector;
    return FindClosestToKid(kid);
}

void DravonTraumaSystem::ApplyChat(DravonGameEntity* dweller, const DravonTraumaEffectData* definition)
{
    const auto* chatting = dynamic_cast<const DravonTraumaEffectChattingData*>(definition);
    const float maxTired =
        chatting != nullptr ? chatting->m_maxTiredValue : DravonTraumaEffectChattingData().m_maxTiredValue;
    const DravonScene* scene = GetRunningDravonScene();
    DravonGameEntity* partner = nullptr;
    float best = TraumaOutcomes::kChatStartTiredness;
    for (i32 i = 0; scene != nullptr && i < scene->GetDwellerCount(); ++i)
    {
        DravonGameEntity* candidate = scene->GetDweller(i);
        if (candidate == nullptr || candidate == dweller || candidate->IsDead())
            continue;
        const i32 state = TraumaOutcomes::DwellerState(*candidate);
        const float tired = TraumaOutcomes::ParameterValue(*candidate, "Tired");
        // Once someone is found, a dweller asleep in bed and rested enough
        // takes over whatever its tiredness against the best so far.
        const bool sleeperTakesOver =
            partner != nullptr && state == DRAVON_DWELLER_STATE_SLEEP_IN_BED && tired <= maxTired;
        if (sleeperTakesOver || tired < best)
        {
            partner = candidate;
            best = tired;
        }
    }
    TraumaOutcomes::SetDwellerState(*dweller, DRAVON_DWELLER_STATE_NONE);
    if (partner != nullptr)
        TraumaOutcomes::SetDwellerState(*partner, DRAVON_DWELLER_STATE_NONE);
    GetDravonDiary().LogTraumaEffect(dweller, TRAUMA_EFFECT_CHAT, TraumaOutcomes::kPassingEntryFlags,
                                     partner != nullptr ? partner->GetDwellerName() : NameString());
}

void DravonTraumaSystem::ApplyRobbery(DravonGameEntity* dweller)
{
    DravonItemEntity* robber = DravonItemEntity::From(dweller);
    DynarraySafe<DravonSimpleItemListEntry> taken;
    if (robber != nullptr)
    {
        const DravonRobberyData& limits = GetDravonEmotionalInfluenceConfig().m_leftAndRobbedTraumaData;
        DravonGlobalState& campaign = GetDravonGlobalState();
        DynarraySafe<DravonItemCountEntry> listed;
        for (const DravonStolenItemDefinition& item :
             campaign.GetCurrentStealTable().m_stolenItemsDefinitions)
        {
            DravonItemCountEntry& entry = listed[listed.Grow(1, true)];
            entry.m_name = item.m_name;
        }
        // A negative limit is no limit: with only one of them set, the other
        // must not end the take after its first piece.
        i32 maxLoad = limits.m_maxLoad;
        float maxValue = limits.m_maxValue;
        if (maxLoad < 0 && maxValue >= 0.0f)
            maxLoad = std::numeric_limits<i32>::max();
        else if (maxValue < 0.0f && maxLoad >= 0)
            maxValue = std::numeric_limits<float>::max();
        DravonInventoryContainer& own = robber->GetInventoryContainer();
        own.TakeItemsFrom(listed, campaign.GetGlobalInventory(), limits.m_excludedItems, maxLoad, maxValue);
        DynarraySafe<DravonItemCountEntry> stacks;
        own.GetItemCounts(stacks);
        for (const DravonItemCountEntry& stack : stacks)
        {
            DravonSimpleItemListEntry& line = taken[taken.Grow(1, true)];
            line.m_name = stack.m_name;
            line.m_index = stack.m_index;
            line.m_count = stack.m_count;
        }
    }
    GetDravonDiary().LogTraumaDwellerLeftShelter(dweller, taken, TraumaOutcomes::kFinalEntryFlags);
    // The robber is written off as a suicide, not as one who left.
    RemoveWithReason(dweller, "Suicide", true);
}

void DravonTraumaSystem::ApplyTraumaEffect(DravonGameEntity* dweller, u32 effectId)
{
    if (dweller == nullptr || GetRunningDravonScene() == nullptr ||
        TraumaOutcomes::IsStoryThreeBuildUpTriggered())
        return;
    // The id names the outcome; a definition the data lacks only leaves the
    // diary entry without its group and name (the day flow and the
    // breakdown strike with their effects whatever the data defines).
    const DravonTraumaEffectData* definition = GetDravonEmotionalInfluenceConfig().FindTraumaEffect(effectId);
    if (definition == nullptr)
        GameConsole::PrintWarningMessage(0, "Trauma effect %u (%s) has no definition in \"Trauma Effects\"",
                                         effectId, GetTraumaEffectName(effectId));
    const u32 id = effectId;
    DravonDiary& diary = GetDravonDiary();
    using namespace TraumaOutcomes;
    switch (id)
    {
    case TRAUMA_EFFECT_SUICIDE:
        diary.LogTraumaEffect(dweller, id, kFinalEntryFlags, NameString());
        RemoveWithReason(dweller, "Suicide", true);
        return;
    case TRAUMA_EFFECT_CRY:
    {
        // The crying wakes those asleep in bed; the floor sleepers sleep on.
        DravonScene* scene = GetRunningDravonScene();
        for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
        {
            DravonGameEntity* other = scene->GetDweller(i);
            if (other != nullptr && DwellerState(*other) == DRAVON_DWELLER_STATE_SLEEP_IN_BED)
                SetDwellerState(*other, DRAVON_DWELLER_STATE_SLEEP);
        }
        diary.LogTraumaEffect(dweller, id, kPassingEntryFlags, NameString());
        return;
    }
    case TRAUMA_EFFECT_LEFT_SHELTER:
    {
        DynarraySafe<DravonSimpleItemListEntry> nothing;
        diary.LogTraumaDwellerLeftShelter(dweller, nothing, kFinalEntryFlags);
        RemoveWithReason(dweller, "LeftShelter", true);
        return;
    }
    case TRAUMA_EFFECT_LEFT_AND_ROBBED_SHELTER:
        ApplyRobbery(dweller);
        return;
    case TRAUMA_EFFECT_CHAT:
        ApplyChat(dweller, definition);
        return;
    case TRAUMA_EFFECT_FIGHT:
        ApplyFight(dweller);
        return;
    case TRAUMA_EFFECT_INSOMNIA:
    {
        const i32 state = DwellerState(*dweller);
        if (state == DRAVON_DWELLER_STATE_SLEEP || state == DRAVON_DWELLER_STATE_SLEEP_IN_BED)
            SetDwellerState(*dweller, DRAVON_DWELLER_STATE_NONE);
        diary.LogTraumaEffect(dweller, id, kPassingEntryFlags, NameString());
        return;
    }
    case TRAUMA_EFFECT_CIGARETTE_TRAUMA:
        ConsumeStimulant(*dweller, kCigarettes, CigaretteCount());
        diary.LogTraumaEffect(dweller, id, kPassingEntryFlags, NameString());
        return;
    case TRAUMA_EFFECT_DRUNK_TRAUMA:
        ConsumeStimulant(*dweller, kBooze, 1);
        diary.LogTraumaEffect(dweller, id, kPassingEntryFlags, NameString());
        return;
    case TRAUMA_EFFECT_CHILD_HELP:
        ApplyChildHelp(dweller);
        return;
    case TRAUMA_EFFECT_CHILD_LEFT:
        ApplyChildLeft(dweller);
        return;
    case TRAUMA_EFFECT_PANIC_ATTACK:
    case TRAUMA_EFFECT_FIRE_START:
    case TRAUMA_EFFECT_ATTENTION_DEMAND:
    case TRAUMA_EFFECT_REENACTMENT:
    case TRAUMA_EFFECT_HIDING:
        diary.LogTraumaEffect(dweller, id, kPassingEntryFlags, GetKidCompanionName(dweller));
        return;
    case TRAUMA_EFFECT_FROZEN:
        // The death tells the diary itself: no trauma entry, no blocking.
        RemoveWithReason(dweller, "Freeze", false);
        return;
    default:
        // Affray, ProtectorLeft, Nightmares, Anger, WetBed, Catatonia,
        // ImaginaryFriend, None and ids past the table: the entry alone.
        diary.LogTraumaEffect(dweller, id, kPassingEntryFlags, NameString());
        return;
    }
}
