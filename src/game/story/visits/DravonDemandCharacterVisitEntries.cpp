/*
 * Runs visits in which a dweller leaves with the visitor and comes back days later. Accepting
 * captures the dweller's state, Leave() destroys the entity, and OnDayBegin() counts the days,
 * rebuilds the dweller from that state and calls ApplyReturnEffects(). The wounds and sniper
 * variants override that step to hurt or kill the dweller first, then end in
 * OnCharacterReturned(), which hands out the reward. Game events may destroy the dweller at any
 * point, so most steps hold it through a SafePointer and test it again after each event.
 */
#include "game/story/visits/DravonDemandCharacterVisitEntries.h"

#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "core/random/RandomLCG.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "game/entities/components/DravonHPQuery.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/items/DravonItemCountEntry.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSceneArrivals.h"
#include "game/story/DravonDiary.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

#include <cmath>

static const RTTIRegistration<DravonDemandCharacterVisitEntry> s_demandCharacterVisitEntryRegistration;
static const RTTIRegistration<DravonWoundsVisitEntry> s_woundsVisitEntryRegistration;
static const RTTIRegistration<DravonSniperVisitEntry> s_sniperVisitEntryRegistration;

namespace DemandCharacterVisitEntries
{
// The shared LCG's draws are 16 bits; the visits scale them to [0, 1).
constexpr float kDrawScale = 1.0f / 65536.0f;
// A shelter must keep one adult of its own.
constexpr i32 kAdultsNeeded = 2;

// Without a running scene the count is 0, so CanHelp() refuses.
i32 AliveAdults()
{
    const DravonScene* scene = GetRunningDravonScene();
    return scene != nullptr ? scene->GetAliveAdultDwellerCount() : 0;
}

// The scene destroys `entity` at once; nothing without a scene.
void DestroyNow(DravonGameEntity* entity)
{
    DravonScene* scene = GetRunningDravonScene();
    if (entity != nullptr && scene != nullptr)
        scene->RemoveEntityNow(entity);
}
} // namespace DemandCharacterVisitEntries

// ---- Registration ----

void DravonDemandCharacterVisitEntry::RegisterRTTI(RTTIClassBuilder<DravonDemandCharacterVisitEntry>& builder)
{
    using C = DravonDemandCharacterVisitEntry;
    builder.Add("BackAfterDays", &C::m_backAfterDays);
    builder.Add("DayCounter", &C::m_dayCounter, kHintFlags);
    builder.Add("Reward", &C::m_reward, kListFlags);
    builder.Add("DwellerState", &C::m_dwellerState, kHintFlags);
}

void DravonWoundsVisitEntry::RegisterRTTI(RTTIClassBuilder<DravonWoundsVisitEntry>& builder)
{
    using C = DravonWoundsVisitEntry;
    builder.Add("MinWounds", &C::m_minWounds);
    builder.Add("MaxWounds", &C::m_maxWounds);
    builder.Add("SubWounds", &C::m_subWounds);
}

void DravonSniperVisitEntry::RegisterRTTI(RTTIClassBuilder<DravonSniperVisitEntry>& builder)
{
    builder.Add("ChanceOfKillBySniper", &DravonSniperVisitEntry::m_chanceOfKillBySniper);
}

// ---- The dweller taken away ----

bool DravonDemandCharacterVisitEntry::CanHelp() const
{
    return DemandCharacterVisitEntries::AliveAdults() >= DemandCharacterVisitEntries::kAdultsNeeded;
}

i32 DravonDemandCharacterVisitEntry::GetHeldCharacterCount() const
{
    // Captured state data is what marks a dweller as held; once RestoreCharacter() has cleared it,
    // the count falls back to 0.
    return m_dwellerState.m_stateData.IsEmpty() ? 0 : 1;
}

bool DravonDemandCharacterVisitEntry::HoldsCharacter(const SimpleGUID& guid) const
{
    // The null test keeps a null id from matching an entry that holds nobody.
    return !guid.IsNull() && m_dwellerState.m_guid == guid;
}

void DravonDemandCharacterVisitEntry::OnAccept()
{
    // Tested again on acceptance, because the number of living adults may have changed since the
    // visitor asked.
    if (!CanHelp())
        return;
    DravonGameEntity* dweller = GetAnsweringDweller();
    if (dweller == nullptr)
    {
        // Keeping no state would leave the visit away for good.
        GameConsole::PrintWarningMessage(
            0,
            "[DravonDemandCharacterVisitEntry] %s: the answering dweller is gone, "
            "nobody goes with the visitor",
            GetName().c_str());
        return;
    }
    // Finishing the acceptance and the leave event can both run game code that removes the
    // dweller, hence the guarded pointer from here on.
    SafePointer<DravonGameEntity> leaving(dweller);
    FinishAccepted(dweller);
    if (leaving.Get() != nullptr)
        leaving.Get()->SendGameEvent(DRAVON_EVENT_LEAVESHELTER, nullptr, true);
    // Captured after the leave event, so that the kept state includes what leaving changed. This
    // state is what the dweller is later rebuilt from.
    m_dwellerState.Capture(leaving.Get());
    m_heldCharacter = leaving.Get();
    DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
    focus.GetValidFocusedDweller();
    focus.SelectNextDweller(1);
    m_state = kCharacterAway;
}

void DravonDemandCharacterVisitEntry::OnDayBegin()
{
    if (m_state != kCharacterAway)
        return;
    // Counts day beginnings, not elapsed time. With m_backAfterDays at 2 and the counter at 0, the
    // first morning makes it 1 and returns early; the second makes it 2 and brings the dweller
    // back.
    ++m_dayCounter;
    if (m_dayCounter < m_backAfterDays)
        return;
    // When no entity can be created the visit stays in kCharacterAway with its kept state
    // untouched, so the next morning tries again.
    m_heldCharacter = RestoreCharacter();
    if (DravonGameEntity* back = m_heldCharacter.Get())
    {
        back->SendGameEvent(DRAVON_EVENT_PLACE_IN_RANDOM_POSITION, nullptr, true);
        // Must run while m_heldCharacter is still set, since OnCharacterReturned() reads it; the
        // pointer is cleared only afterwards.
        ApplyReturnEffects();
        m_state = kFinished;
        m_heldCharacter = nullptr;
    }
}

void DravonDemandCharacterVisitEntry::Leave()
{
    // From here the dweller exists only as the captured state. If nobody went along, the pointer
    // is empty and this does nothing.
    DemandCharacterVisitEntries::DestroyNow(m_heldCharacter.Get());
    DravonVisitEntry::Leave();
}

// Gives the dweller back without the visit's consequences: no wound, no shot and no reward, only a
// diary entry with an empty item list.
void DravonDemandCharacterVisitEntry::ReturnHeldCharacter()
{
    // An entity that is still present has to go first, or the rebuilt one would stand beside it
    // with the same GUID.
    DemandCharacterVisitEntries::DestroyNow(m_heldCharacter.Get());
    m_heldCharacter = RestoreCharacter();
    if (DravonGameEntity* back = m_heldCharacter.Get())
    {
        back->SendGameEvent(DRAVON_EVENT_PLACE_IN_RANDOM_POSITION, nullptr, true);
        const DynarraySafe<DravonSimpleItemListEntry> noItems;
        if (m_heldCharacter.Get() != nullptr)
            GetDravonDiary().LogReturnFromVisit(m_heldCharacter.Get(), GetName(), noItems, 0);
    }
}

void DravonDemandCharacterVisitEntry::OnCharacterReturned()
{
    SafePointer<DravonGameEntity> character(m_heldCharacter.Get());
    if (character.Get() == nullptr)
        return;
    // A dweller who died on the way brings no items and gets no diary entry here, but the steps
    // further down still run for the body.
    if (!character.Get()->IsDead())
    {
        DynarraySafe<DravonItemCountEntry> drawn;
        for (const DravonItemPoolItemEntry& pool : m_reward)
            pool.GenerateItems(drawn);
        DynarraySafe<DravonSimpleItemListEntry> items;
        DravonInventoryContainer& stock = GetDravonGlobalState().GetGlobalInventory();
        // Each drawn item goes both to the diary's list and to the shared stock, so the two agree.
        // Draws with a count of 0 are left out of both.
        for (const DravonItemCountEntry& item : drawn)
        {
            if (item.m_count == 0)
                continue;
            items.Add(DravonSimpleItemListEntry(item.m_name, item.m_count));
            stock.AddItems(item.m_name, static_cast<i32>(item.m_count));
        }
        GetDravonDiary().LogReturnFromVisit(character.Get(), GetName(), items, 0);
    }
    if (character.Get() == nullptr)
        return;
    i32 comfort = kComfortBackFromVisit;
    character.Get()->SendGameEvent(DRAVON_EVENT_SETCOMFORTSTATE, &comfort, true);
    if (DravonItemEntity* parameters = DravonItemEntity::From(character.Get()))
        parameters->TickParameters(false);
    if (character.Get() != nullptr)
        character.Get()->SendGameEvent(DRAVON_EVENT_TICK_ACTIVATED_ITEMS, nullptr, true);
}

// Builds a new entity from the kept template and gives it the old state and GUID, so that it
// counts as the same dweller. Returns null when nothing is kept, when creation fails, or when the
// dweller does not survive joining the scene.
DravonGameEntity* DravonDemandCharacterVisitEntry::RestoreCharacter()
{
    if (m_dwellerState.m_templateGUID.IsNull())
        return nullptr;
    Entity* created = GetEntityManager().CreateEntityInGame(m_dwellerState.m_templateGUID, nullptr,
                                                            Matrix::ONE, kReturningEntityCreationFlags);
    if (created == nullptr)
        return nullptr;
    DravonGameEntity* character = DravonGameEntity::From(created);
    if (character == nullptr)
    {
        GameConsole::PrintErrorMessage(
            0,
            "[DravonDemandCharacterVisitEntry] %s: the kept dweller's template makes "
            "no game entity",
            GetName().c_str());
        // An entity of the wrong kind is of no use here and would otherwise stay behind in the
        // game. The kept state is not cleared on this path.
        created->DeleteMe();
        return nullptr;
    }
    m_dwellerState.ApplyStateData(*character);
    character->SetGUID(m_dwellerState.m_guid);
    SafePointer<DravonGameEntity> back(character);
    JoinKeptCharacter(*character, &m_dwellerState);
    // Cleared only after joining, which still reads the kept state. From here on the entry no
    // longer holds anyone.
    m_dwellerState.Clear();
    const DravonScene* scene = GetRunningDravonScene();
    // When the returning dweller is the only one in the scene, nobody else could have the focus,
    // so it is given to them.
    if (back.Get() != nullptr && scene != nullptr && scene->GetDwellerCount() == 1 &&
        scene->GetDweller(0) == back.Get())
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(back.Get());
    return back.Get();
}

// Shared by both dangerous visits, so that deaths on the way carry the same cause.
void DravonDemandCharacterVisitEntry::KillDuringVisit(DravonGameEntity& character)
{
    character.Die(NameString(kKilledDuringVisitCause), 0, false, 0.0f);
}

// ---- Wounded on the way ----

float DravonWoundsVisitEntry::ComputeWound(u32 r, float guardMultiplier) const
{
    float multiplier = guardMultiplier;
    // The multiplier is a divisor and comes from event handlers, so zero, negative, infinite and
    // not-a-number values are replaced. The last needs the isfinite test, as it compares false
    // with everything.
    if (!std::isfinite(multiplier) || multiplier <= 0.0f)
    {
        GameConsole::PrintWarningMessage(0,
                                         "[DravonWoundsVisitEntry] %s: guard multiplier %f is not a positive "
                                         "number, 1 is used",
                                         GetName().c_str(), static_cast<double>(multiplier));
        multiplier = 1.0f;
    }
    // Subtracted as floats, so a maximum below the minimum gives a negative span and the draw runs
    // downwards from the minimum.
    const float span = static_cast<float>(m_maxWounds) - static_cast<float>(m_minWounds);
    const float drawn = static_cast<float>(m_minWounds) +
                        span * static_cast<float>(r) * DemandCharacterVisitEntries::kDrawScale;
    const float wound = drawn / multiplier - static_cast<float>(m_subWounds);
    return wound > 0.0f ? wound : 0.0f;
}

void DravonWoundsVisitEntry::ApplyReturnEffects()
{
    SafePointer<DravonGameEntity> character(GetHeldCharacter());
    if (character.Get() == nullptr)
        return;
    // Starts at 1, which leaves the wound undivided if no handler writes a value.
    float multiplier = 1.0f;
    character.Get()->SendGameEvent(DRAVON_EVENT_GET_GUARD_MULTIPLIER, &multiplier, true);
    const float wound = ComputeWound(RandomLCG(), multiplier);
    if (character.Get() == nullptr)
        return;
    DravonHPQuery hitPoints;
    character.Get()->SendGameEvent(DRAVON_EVENT_GETHP, &hitPoints, true);
    if (character.Get() == nullptr)
        return;
    // A wound equal to the remaining hit points already kills: 40 against 40 is a death, 39 is
    // damage. Death goes through KillDuringVisit() so that it is recorded with the visit's cause.
    if (wound >= hitPoints.Current)
    {
        KillDuringVisit(*character.Get());
    }
    else
    {
        DravonDamageEvent damage;
        damage.Damage = wound;
        character.Get()->SendGameEvent(DRAVON_EVENT_REDUCEHP, &damage, true);
    }
    // Comes after the wound, because it checks whether the dweller is dead before giving the
    // reward.
    OnCharacterReturned();
}

// ---- Shot on the way ----

void DravonSniperVisitEntry::ApplyReturnEffects()
{
    DravonGameEntity* character = GetHeldCharacter();
    if (character == nullptr)
        return;
    const float draw = static_cast<float>(RandomLCG()) * DemandCharacterVisitEntries::kDrawScale;
    // The draw lies in [0, 1), so a chance of 1 always kills. With a chance of 0.25, a raw draw of
    // 16384 gives exactly 0.25 and kills, while 16385 spares the dweller.
    if (draw <= m_chanceOfKillBySniper)
        KillDuringVisit(*character);
    // Runs whether or not the shot fell; it looks up the held dweller again and stops if the
    // entity is gone.
    OnCharacterReturned();
}
