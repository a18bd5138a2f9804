// The returns of the morning and the running day, and the forced returns
// when the rest of a day is skipped.
#include "game/shelter/DravonScavengeReturnSystem.h"

#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonParamComponentEvents.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGameStateEntityState.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonBroadcastRadioConfig.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "scene/entities/Entity.h"

namespace ScavengeReturnProcess
{
constexpr const char* kKilledOnScavengeCause = "KilledOnScavenge";
constexpr const char* kBackFromScavengeTag = "BackFromScavenge";
constexpr const char* kLateFromScavengeTag = "LateFromScavenge";
constexpr const char* kRememberedAs = "ReturnedScavenger";
constexpr const char* kSurvivedFightAchievement = "SURVIVE_FIGHT_WITH_ARMED_ENEMY";
constexpr const char* kWoundedParameter = "Wounded";

// The returnee keeps the focus the player gave him (a late return may
// otherwise cost a focused dweller his right to it).
void KeepFocusOnFocusedDweller()
{
    DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
    SafePointer<DravonGameEntity> focused(focus.GetFocusedDweller());
    // The call is made for its effect on the focus; its result is dropped. The focused dweller was
    // noted before it and is set again after it, so a living one keeps the focus whatever the call
    // did. If he is dead or gone, or nobody had the focus, the state the call leaves stands.
    focus.GetValidFocusedDweller();
    if (DravonGameEntity* dweller = focused.Get(); dweller != nullptr && !dweller->IsDead())
        focus.SetFocusedDweller(dweller);
}

// The other dwellers of the scene remember the returnee.
void RememberReturnee(DravonGameEntity& returnee)
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    scene->CopyDwellers(dwellers);
    const NameString rememberedAs(kRememberedAs);
    for (const SafePointer<DravonGameEntity>& slot : dwellers)
    {
        DravonGameEntity* dweller = slot.Get();
        // The returnee is skipped because RestoreScavenger has already added him to the scene, so
        // the copied list can contain him.
        if (dweller != nullptr && dweller != &returnee)
            dweller->RememberEntityInBlackboard(&returnee, rememberedAs);
    }
}

// A forced return's wound from the night.
void WoundByTheNight(DravonGameEntity& returnee, bool seenByEnemies)
{
    DravonParameterLevelReduction wound;
    wound.Name = NameString(kWoundedParameter);
    // Two levels when an enemy had him in range, otherwise one. ForceReturnAll applies this to
    // each dweller it rebuilds, while RestoreScavenger uses the same amounts for delayed returns
    // alone.
    wound.Amount = seenByEnemies ? 2 : 1;
    returnee.SendGameEvent(DRAVON_EVENT_REDUCEPARAMLEVEL, &wound, false);
}
} // namespace ScavengeReturnProcess

void DravonScavengeReturnSystem::LogKilledOnScavenge(const DravonScavengerData& record)
{
    // Name and GUID come from the record because both callers get here without a living entity to
    // ask.
    GetDravonDiary().LogDwellerDiedByGUID(record.m_dwellerName, record.m_entityGUID,
                                          NameString(ScavengeReturnProcess::kKilledOnScavengeCause),
                                          DRAVON_DIARYFLAG_TYPE_MAJOR | DRAVON_DIARYFLAG_SCAVENGE);
}

void DravonScavengeReturnSystem::TellDwellersBack(DravonGameEntity* returnee)
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    // The returnee is read again through this pointer for each dweller. If one handler removes
    // him, the dwellers after that one receive null, the same value that reports a scavenger who
    // did not come back. He is himself among the dwellers told when he is in the scene.
    SafePointer<DravonGameEntity> watched(returnee);
    DynarraySafe<SafePointer<DravonGameEntity>> dwellers;
    scene->CopyDwellers(dwellers);
    for (const SafePointer<DravonGameEntity>& slot : dwellers)
    {
        if (DravonGameEntity* dweller = slot.Get())
            dweller->SendGameEvent(DRAVON_EVENT_BACKFROMSCAVENGE, watched.Get(), false);
    }
}

// Takes the due records out of the table, restores them one by one and then logs who is still
// away. Each restored dweller can vanish in any event sent on the way, so the pointer is asked
// again before each use instead of being trusted from an earlier step.
DravonGameEntity* DravonScavengeReturnSystem::ProcessReturns(float dayFraction, bool morning, bool late)
{
    using namespace ScavengeReturnProcess;
    // 1.
    if (m_table.IsEmpty())
        return nullptr;
    DravonGlobalState& campaign = GetDravonGlobalState();
    // 2. The household moved: what the scavengers took arrives at the new
    // shelter, they do not.
    if (campaign.IsJustShelterChanged())
    {
        // What moves is the equipment recorded at departure. Nobody is rebuilt here, so no loot is
        // counted and no diary entry is written.
        for (DravonScavengerData& record : m_table)
            campaign.GetGlobalInventory().MoveItemsFrom(record.m_initialEquipment, NameString(), 0);
        m_table.Free();
        return nullptr;
    }
    // 3. and 4. The due records leave the table before they are processed:
    // what a return sets off may change the table.
    const float now = static_cast<float>(campaign.GetCurrentDay()) + dayFraction;
    i32 dueCount = 0;
    // The scan stops at the first record that is not due, so it relies on the table being sorted
    // by return time. The comparison includes equality: on day 5 with dayFraction 0.25, now is
    // 5.25, and of the times 5.0, 5.25 and 6.5 the first two are due.
    while (dueCount < m_table.Size() && now >= m_table[dueCount].m_returnTime)
        ++dueCount;
    DynarraySafe<DravonScavengerData> due;
    for (i32 i = 0; i < dueCount; ++i)
        due.Add(m_table[i]);
    // Nothing has run since the copies were made, so the first dueCount records are still the
    // copied ones. Removing from the front keeps the order of the rest.
    for (i32 i = 0; i < dueCount; ++i)
        m_table.RemoveAt(0);

    SafePointer<DravonGameEntity> lastBack;
    // The reference must not be const: RestoreScavenger fills m_loot in this copy, and the diary
    // entry and the speech tags below read it from there.
    for (DravonScavengerData& record : due)
    {
        // a.
        SafePointer<DravonGameEntity> returnee(RestoreScavenger(record, late, false));
        if (DravonGameEntity* back = returnee.Get())
        {
            // b.
            DynarraySafe<DravonSimpleItemListEntry> loot;
            // The diary call works on a copy, which leaves record.m_loot as it is for
            // AddReturnTags further down.
            loot.Assign(record.m_loot);
            GetDravonDiary().LogReturnedFromScavenge(back, loot, DRAVON_DIARYFLAG_TYPE_SHELTER);
        }
        if (DravonGameEntity* back = returnee.Get(); back != nullptr && late)
        {
            KeepFocusOnFocusedDweller();
            back->AddTag(NameString(kBackFromScavengeTag));
            back->AddTag(NameString(kLateFromScavengeTag));
        }
        if (DravonGameEntity* back = returnee.Get())
        {
            DravonPersonalInfo info;
            // The handler must have filled in the name before the next line, because the diary
            // looks up the last combat by name. A result of zero or less unlocks nothing.
            back->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
            if (GetDravonDiary().GetDaysSinceCombat(info.m_name) > 0)
                GetDravonAchievementList().Unlock(kSurvivedFightAchievement);
            if (returnee.Get() != nullptr)
                RememberReturnee(*returnee.Get());
        }
        else if (morning)
        {
            // c.
            LogKilledOnScavenge(record);
        }
        // d.
        TellDwellersBack(returnee.Get());
        // e.
        if (DravonGameEntity* back = returnee.Get())
        {
            // A delayed returnee was absent when the day began, so he now goes through the
            // parameter changes and OnDayBegin, and the radio is refreshed. He gets no tags about
            // his haul; those are for returnees without the delayed mark.
            if (record.m_delayedReturn)
            {
                back->SendGameEvent(DRAVON_EVENT_PROCESSPARAMTERCHANGES, nullptr, false);
                if (returnee.Get() != nullptr)
                    returnee.Get()->OnDayBegin();
                GetDravonBroadcastRadioConfig().Refresh();
            }
            else
            {
                AddReturnTags(back, record.m_loot);
            }
        }
        // A failed return leaves the earlier value in place. With three due records of which the
        // last yields nobody, the second dweller is returned, provided he still exists at the end.
        if (returnee.Get() != nullptr)
            lastBack = returnee.Get();
    }
    // 5.
    const DravonScene* scene = GetRunningDravonScene();
    // The due records are gone from the table by now, so what it still holds are the scavengers
    // not yet due, plus any record added while the returns ran. With no dweller in the scene, no
    // late entries are written.
    if (morning && scene != nullptr && scene->GetDwellerCount() > 0)
    {
        for (const DravonScavengerData& record : m_table)
            GetDravonDiary().LogDwellerLateFromScavenge(record.m_dwellerName, record.m_entityGUID,
                                                        DRAVON_DIARYFLAG_TYPE_SHELTER);
    }
    // 6.
    return lastBack.Get();
}

void DravonScavengeReturnSystem::ForceReturnAll()
{
    RecordGameSystemCall("DravonScavengeReturnSystem::ForceReturnAll");
    // Taken out whole: what a return sets off may change the table.
    DynarraySafe<DravonScavengerData> records(std::move(m_table));
    // Leaves the table empty whatever state the move left it in, before the first event can add to
    // it.
    m_table.Free();
    DravonGlobalState& campaign = GetDravonGlobalState();
    for (DravonScavengerData& record : records)
    {
        const SimpleGUID guid = record.m_entityGUID;
        SafePointer<DravonGameEntity> returnee;
        const DravonGameStateEntityState* state = campaign.FindDwellerRecord(guid);
        // A missing state or one not marked away leaves returnee null, and the record then ends in
        // the death entry below.
        if (state != nullptr && state->IsAway())
        {
            // RestoreScavenger is not used here: a forced return needs no spawn point and opens no
            // doors, and each rebuilt dweller is wounded, delayed or not.
            if (Entity* created = RebuildFromState(*state, guid))
            {
                // An entity that is not a game entity cannot come home, so it is deleted at once
                // and the record counts as a death.
                if (DravonGameEntity* back = DravonGameEntity::From(created))
                    returnee = back;
                else
                    created->DeleteMe();
            }
        }
        if (DravonGameEntity* back = returnee.Get())
        {
            if (DravonScene* scene = GetRunningDravonScene())
                scene->AddEntity(back);
            // He must be in the scene before he is placed. The saved component states follow the
            // placing, and the item ticks come after those, so the ticks work on restored values.
            if (returnee.Get() != nullptr)
                returnee.Get()->SendGameEvent(DRAVON_EVENT_PLACE_IN_RANDOM_POSITION, nullptr, true);
            // The state is looked up again because adding and placing the dweller may have changed
            // the home states, which would leave the earlier pointer stale.
            if (const DravonGameStateEntityState* saved = campaign.FindDwellerRecord(guid);
                saved != nullptr && returnee.Get() != nullptr)
                saved->RestoreComponentStates(returnee.Get());
            if (returnee.Get() != nullptr)
                returnee.Get()->SendGameEvent(DRAVON_EVENT_TICK_ACTIVATED_ITEMS, nullptr, true);
            // The wound comes before TakeInHaul, so the day-begin ticks in there already run on
            // the wounded dweller.
            if (returnee.Get() != nullptr)
                ScavengeReturnProcess::WoundByTheNight(*returnee.Get(), record.m_seenByEnemies);
            if (returnee.Get() != nullptr)
                TakeInHaul(*returnee.Get(), record);
        }
        // Cleared whether or not the rebuild worked, and after the last use of the saved state.
        // From here on the test for IsAway refuses this dweller, so he cannot be built a second
        // time from the same state.
        if (DravonGameStateEntityState* saved = campaign.FindDwellerRecord(guid))
            saved->m_flags &= ~DravonGameStateEntityState::kFlagAway;
        if (DravonGameEntity* back = returnee.Get())
        {
            DynarraySafe<DravonSimpleItemListEntry> loot;
            loot.Assign(record.m_loot);
            GetDravonDiary().LogReturnedFromScavenge(back, loot, DRAVON_DIARYFLAG_TYPE_EVENT);
        }
        else
        {
            LogKilledOnScavenge(record);
        }
        TellDwellersBack(returnee.Get());
    }
    // Drops records that were added while the returns were running, so the table is empty at the
    // end in any case.
    m_table.Free();
}
