// The dweller controller's per-update fighting sequence: what the carried
// item, the combat cooldown and the movement allow, the targeter read-outs
// of both target lists and the moves between them, the automatic weapon and
// target choice, the fighting timers and the "danger" ambient tag.
#include "app/game/Game.h"
#include "game/bt/DravonEntityListVariable.h"
#include "game/characters/DravonCloseCombatRecords.h"
#include "game/characters/DravonCombatComponent.h"
#include "game/characters/DravonCombatQueries.h"
#include "game/characters/DravonDistantCombatInfo.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonSightTarget.h"
#include "game/characters/DravonTargetEntry.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonMovementStateInfo.h"
#include "game/movement/DravonTargetingRequest.h"
#include "game/shelter/DravonScene.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"

#include <cstdio>
#include <cstring>

namespace
{
// How fast the odds bar follows the computed odds, in odds per second.
constexpr float kTargetingUpdateOddsSpeed = 5.0f;

const NameString& TargetingUpdateDistanceText()
{
    static const NameString s_name("Targeter_Distance");
    return s_name;
}

const NameString& TargetingUpdateProbabilityText()
{
    static const NameString s_name("Targeter_Probability");
    return s_name;
}

const NameString& TargetingUpdateEnemyProbabilityText()
{
    static const NameString s_name("Targeter_EnemyProbability");
    return s_name;
}

// Rounds to a whole percent: 0.734 becomes "73%". An entry without text properties is skipped.
void TargetingUpdateSetPercent(UIProperties* texts, const NameString& name, float probability)
{
    if (texts == nullptr)
        return;
    char text[32];
    std::snprintf(text, sizeof(text), "%.0f%%", 100.0f * probability);
    texts->SetText(name, text);
}

// The text variable `name` of `entity`'s blackboard, read without creating
// it and without a type complaint: characters that never got one (or hold
// another kind under that name) simply have none.
const char* TargetingUpdateBlackboardText(DravonGameEntity& entity, const char* name)
{
    // The release function serves as the type mark: the cast below is valid just because the
    // object is released as a DravonBlackboardText. The returned text belongs to the blackboard,
    // so it must be used before the variable changes.
    const AIBlackboardVariable* variable = entity.GetAIBlackboard().FindVariable(name);
    if (variable == nullptr || variable->type != kAIBlackboardObject ||
        variable->release != &AIBlackboard::ReleaseObject<DravonBlackboardText> ||
        variable->value.object == nullptr)
        return "";
    return static_cast<const DravonBlackboardText*>(variable->value.object)->Get();
}

// Both the enemy group and the attitude "Bad" are needed. A character without an attitude variable
// reads as empty text and so is not hostile.
bool TargetingUpdateIsHostile(DravonGameEntity* entity)
{
    return entity != nullptr && entity->IsInGroups(DRAVON_GROUP_ENEMY) &&
           std::strcmp(TargetingUpdateBlackboardText(*entity, "Attitude"), "Bad") == 0;
}

// A ranged target stays ranged only while the character can shoot, the
// target is beyond the close range and, with the weapon toggle on, a gun
// (anything but a melee weapon) is in hand.
bool TargetingUpdateStaysRanged(bool canShootNow, float distance, float range,
                                const DravonItemElementConfig* carried)
{
    // Empty hands count as no gun. With a close range of 200, a target at exactly 200 is close,
    // and one at 300 is ranged if the character can shoot; with the weapon toggle on, a melee
    // weapon in hand makes that one close too.
    const bool gunInHand = carried != nullptr && carried->m_slot != DravonItemElementConfig::kSlotMeelee;
    return canShootNow && distance > range &&
           (!GetDravonMainParams().m_enableToggleWeaponButton || gunInHand);
}

// The entry at `index` of `list` while it still holds `target`: a host event
// raised in between may have changed the list.
DravonTargetEntry* TargetingUpdateEntryAt(DravonTargetEntryList* list, i32 index,
                                          const DravonGameEntity* target)
{
    // Checks the index as well as the target, since the list may have shrunk or another entry may
    // have been swapped into this place. Callers fetch their entry again through here after
    // raising an event instead of keeping the old pointer.
    if (list == nullptr || target == nullptr || index < 0 || index >= list->entries.Size())
        return nullptr;
    DravonTargetEntry& entry = list->entries[index];
    return entry.target.Get() == target ? &entry : nullptr;
}

} // namespace

DravonTargetEntryList* DravonDwellerControllerComponent::UpdateTargetList(bool close)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return nullptr;
    return GetEntityList(entity->GetAIBlackboard(), close ? kBlackboardShootTargets : kBlackboardHitTargets);
}

// Runs one update of the fighting sequence, and the order matters. Both target passes use the
// m_canShootNow left by the previous update; UpdateWeaponChoice then renews it and moves targets
// itself if it changed. The close pass comes before the ranged one, so an entry moved out of the
// close list is still visited by the ranged pass of the same update.
void DravonDwellerControllerComponent::UpdateTargetingUI()
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    const float step = GetGame().GetGameplayTimer().GetElapsedGameTime();
    const float range = GetCloseCombatRange();

    const DravonItemElementConfig* carried = UpdateCarriedItemBusy();

    if (m_combatCooldown)
    {
        // Starts as false, so a cooldown that no listener reports counts as over. EnableTargeting
        // is called once, as the flag is cleared with it, and gives back the disabling that
        // belongs to the cooldown.
        bool cooling = false;
        RaiseOnSelf(DRAVON_EVENT_ISDURINGCOMBATCOOLDOWN, &cooling);
        if (!cooling)
        {
            EnableTargeting();
            m_combatCooldown = false;
        }
    }

    UpdateCloseTargets(range, carried, step);
    UpdateRangedTargets(range, carried, step);
    UpdateMovementHiding();
    UpdateWeaponChoice(range, carried);

    if (GetDravonGameDelegate().GetInputMode() != static_cast<u32>(kInputModeGamepad) &&
        m_autoTarget.Get() == nullptr)
    {
        // Takes the first entry of the list, not the one with the highest priority: priorities are
        // computed further down. An existing target is kept, and gamepad mode makes no automatic
        // choice.
        const DravonTargetEntryList* ranged = UpdateTargetList(false);
        if (ranged != nullptr && !ranged->entries.IsEmpty())
        {
            m_autoTarget = ranged->entries[0].target.Get();
            DravonTargetingRequest aim;
            aim.Target = m_autoTarget.Get();
            RaiseOnSelf(DRAVON_EVENT_BEGINTARGETING, &aim);
        }
    }

    // Refreshed after UpdateWeaponChoice, which therefore works with the count stored before this
    // point.
    m_usableWeaponCount = CountUsableWeapons();

    // The deferred walk and the running tag's timer; the shadow timer
    // between them in the sequence touches neither.
    UpdateOrders();

    if (m_attackingFromShadow)
    {
        m_attackingFromShadowTimer += step;
        if (m_attackingFromShadowTimer >= GetDravonMainParams().m_closeCombatAttackFromShadowDuration)
        {
            m_attackingFromShadow = false;
            m_attackingFromShadowTimer = 0.0f;
        }
    }

    UpdateDangerTag();
    AgeRecentOpponents(step);

    // Comes after the passes and the weapon choice have finished moving entries, so each priority
    // is computed for the list the entry ends up in.
    for (const bool close : {false, true})
    {
        if (DravonTargetEntryList* list = UpdateTargetList(close))
        {
            for (DravonTargetEntry& entry : list->entries)
                entry.priority = ComputeTargetPriority(entry);
        }
    }

    // The tag marks the character focused with the gamepad until this, its
    // next update.
    if (DravonGameEntity* self = GetEntity())
    {
        const NameString& focusTag = GetDravonNameStringConstants().JustFocusedWithGamepadTag;
        if (!focusTag.IsEmpty())
            self->RemoveTag(focusTag);
    }
}

// Expects the caller to have checked that the entity exists. Returns the carried item's
// definition, or null with nothing carried, and the later steps use that to tell a gun from a
// melee weapon.
const DravonItemElementConfig* DravonDwellerControllerComponent::UpdateCarriedItemBusy()
{
    DravonGameEntity* entity = GetEntity();
    AIBlackboard& blackboard = entity->GetAIBlackboard();
    // The variable is looked up first, so a character that has none simply counts as carrying
    // nothing.
    const DravonCarriedItem* carried = blackboard.FindVariable(kBlackboardCarriedItem) != nullptr
                                           ? GetCarriedItemVariable(blackboard)
                                           : nullptr;
    const bool busy = carried != nullptr && GetGame().GetGameplayTimer().GetGameTime() < carried->busyUntil;
    // Just a change of state touches the shared counter. An item busy for a hundred updates
    // disables targeting once and enables it once; calling on each update would break the pairing.
    // At the very moment busyUntil is reached the item is free again.
    if (busy != m_carriedItemBusy)
    {
        m_carriedItemBusy = busy;
        if (busy)
            DisableTargeting();
        else
            EnableTargeting();
    }
    return carried != nullptr ? carried->item : nullptr;
}

// Refreshes the odds bar, distance and hit chances of one entry and hands the computed shot back
// in `shot`. The entry must hold a live target, which DropLostTarget ensures just before. False
// means that the entry at this index no longer holds that target after an event, so the caller
// must not go on with it.
bool DravonDwellerControllerComponent::UpdateTargeterReadouts(bool close, i32 index, float step,
                                                              DravonDistantCombatInfo& shot)
{
    DravonGameEntity* self = GetEntity();
    DravonTargetEntry* entry = &UpdateTargetList(close)->entries[index];
    SafePointer<DravonGameEntity> target(entry->target.Get());

    // The shown odds move toward the real ones by a limited step. With 0.02 seconds elapsed the
    // limit is 0.1: a bar at 0.2 heading for 0.9 goes to 0.3, and one at 0.85 goes straight to 0.9
    // without overshooting.
    const float maxChange = kTargetingUpdateOddsSpeed * step;
    const float change = entry->odds - entry->shownOdds;
    entry->shownOdds += change > maxChange ? maxChange : (change < -maxChange ? -maxChange : change);
    ResizeOddsBar(*entry);

    const DravonMainParams& params = GetDravonMainParams();
    const float distance =
        DravonCombatQueries::PlaneDistance(self->GetGlobalPosition(), target.Get()->GetGlobalPosition());
    if (UIProperties* texts = entry->texts)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%.0f", distance);
        texts->SetText(TargetingUpdateDistanceText(), text);
    }
    if (UIElement* ring = entry->ring.Get())
        ring->SetScale(params.m_targeterLoadMinScale);

    // The request goes out with full chances, so without a listener to lower them the read-out
    // shows 100%. The target is held by a safe pointer because the listeners may destroy it.
    shot = DravonDistantCombatInfo();
    shot.Target = target.Get();
    shot.HitProbability = 1.0f;
    shot.DamageFraction = 1.0f;
    RaiseOnSelf(DRAVON_EVENT_CALCULATEDISTANTCOMBAT, &shot);
    entry = TargetingUpdateEntryAt(UpdateTargetList(close), index, target.Get());
    if (entry == nullptr)
        return false;
    TargetingUpdateSetPercent(entry->texts, TargetingUpdateProbabilityText(), shot.HitProbability);

    // The second read-out is optional, and hiding it is still a success: the entry was checked
    // after the first event, and no other event has been raised since.
    if (!params.m_displayEnemyHitProbability)
    {
        if (UIElement* debug = entry->debug.Get())
            debug->SetVisible(false);
        return true;
    }
    if (UIElement* debug = entry->debug.Get())
        debug->SetVisible(true);
    // The same question with the roles swapped: the enemy is asked for its shot at this character.
    // This is a second event, so the entry has to be found again before its text is written.
    DravonDistantCombatInfo enemyShot;
    enemyShot.Target = self;
    enemyShot.HitProbability = 1.0f;
    enemyShot.DamageFraction = 1.0f;
    if (DravonGameEntity* enemy = target.Get())
        enemy->SendGameEvent(DRAVON_EVENT_CALCULATEDISTANTCOMBAT, &enemyShot, true);
    entry = TargetingUpdateEntryAt(UpdateTargetList(close), index, target.Get());
    if (entry == nullptr)
        return false;
    TargetingUpdateSetPercent(entry->texts, TargetingUpdateEnemyProbabilityText(), enemyShot.HitProbability);
    return true;
}

// Dropped entries leave their index to the entry that takes their place, so
// the index only moves on past an entry that stays.
bool DravonDwellerControllerComponent::DropLostTarget(bool close, i32 index)
{
    // Returns true when the entry was dropped, and the caller then repeats the same index. With
    // entries A, B, C and A dropped, C moves to index 0; stepping on to 1 would pass over C.
    DravonTargetEntryList* list = UpdateTargetList(close);
    DravonGameEntity* target = list->entries[index].target.Get();
    // A target that no longer exists cannot be handed to RemoveTarget, so the entry's widget is
    // destroyed here before the entry goes.
    if (target == nullptr)
    {
        DestroyTargetWidget(list->entries[index]);
        list->entries.RemoveAtSwappingLast(index);
        return true;
    }
    if (!target->IsDead())
        return false;
    RemoveTarget(target);
    // An entry that RemoveTarget does not take (a target that is no
    // attackable enemy any more) still goes: its target is dead.
    list = UpdateTargetList(close);
    if (DravonTargetEntry* entry = TargetingUpdateEntryAt(list, index, target))
    {
        DestroyTargetWidget(*entry);
        list->entries.RemoveAtSwappingLast(index);
    }
    return true;
}

// The target and its widgets move along with the entry, so nothing is destroyed. The entry is
// appended at the end of the other list, while the last entry of the old list fills the gap at
// `index`.
void DravonDwellerControllerComponent::MoveTargetEntry(bool fromClose, i32 index)
{
    DravonTargetEntryList* from = UpdateTargetList(fromClose);
    DravonTargetEntryList* to = UpdateTargetList(!fromClose);
    if (from == nullptr || to == nullptr || index >= from->entries.Size())
        return;
    // Copied before the removal, as the removal puts another entry in this place. The close flag
    // must be changed before the icon is refreshed, so that the icon matches the new list.
    DravonTargetEntry moved = from->entries[index];
    from->entries.RemoveAtSwappingLast(index);
    moved.close = !fromClose;
    RefreshTargetIcon(moved);
    to->entries.Add(moved);
}

// Walks the list by index and fetches it again on each round, since the events raised for one
// target may add, remove or move entries. The index stands still after a drop or a move, because
// another entry has then taken the place.
void DravonDwellerControllerComponent::UpdateCloseTargets(float range, const DravonItemElementConfig* carried,
                                                          float step)
{
    const bool skullMode = GetDravonMainParams().m_skullCombatModeEnabled;
    i32 index = 0;
    while (true)
    {
        DravonTargetEntryList* list = UpdateTargetList(true);
        if (list == nullptr || index >= list->entries.Size())
            return;
        if (DropLostTarget(true, index))
            continue;
        SafePointer<DravonGameEntity> target(list->entries[index].target.Get());
        DravonDistantCombatInfo shot;
        if (!UpdateTargeterReadouts(true, index, step, shot))
        {
            // The list changed under the events: the entry now here waits
            // for the next update.
            ++index;
            continue;
        }

        DravonTargetEntry* entry = TargetingUpdateEntryAt(UpdateTargetList(true), index, target.Get());
        // Both sides are asked for their close combat figures, each with the other as asker. This
        // is done only for entries that have a skull and with skull mode on.
        if (entry != nullptr && skullMode && entry->skull.Get() != nullptr)
        {
            DravonGameEntity* self = GetEntity();
            DravonCloseCombatHitProbInfo mine;
            mine.Asker = target.Get();
            RaiseOnSelf(DRAVON_EVENT_GETCLOSECOMBATHITPROBINFO, &mine);
            DravonCloseCombatHitProbInfo theirs;
            theirs.Asker = self;
            if (DravonGameEntity* enemy = target.Get())
                enemy->SendGameEvent(DRAVON_EVENT_GETCLOSECOMBATHITPROBINFO, &theirs, true);
            // An ambush counts as a certain win, with odds of 1 and `fair` false. Without one, an
            // enemy that is climbing up also gives 1 but stays fair, and otherwise both hit
            // chances decide.
            float odds = 1.0f;
            bool fair = false;
            if (!mine.Ambush)
            {
                fair = true;
                DravonGameEntity* enemy = target.Get();
                odds = enemy != nullptr && enemy->IsClimbingUp(true)
                           ? 1.0f
                           : DravonCloseCombatWinChance(mine.HitProbability, theirs.HitProbability);
            }
            // Found again because the two events may have changed the list. A null here also
            // reaches the test below, which then leaves this index for the next update.
            entry = TargetingUpdateEntryAt(UpdateTargetList(true), index, target.Get());
            if (entry != nullptr)
                UpdateCloseCombatOdds(*entry, odds, fair);
        }
        if (entry == nullptr || target.Get() == nullptr)
        {
            ++index;
            continue;
        }

        DravonGameEntity* self = GetEntity();
        const float distance =
            DravonCombatQueries::PlaneDistance(self->GetGlobalPosition(), target.Get()->GetGlobalPosition());
        // A target that now meets the ranged rule leaves the close list. The ranged pass tests by
        // the same rule, so with unchanged figures the entry stays there and does not bounce back.
        if (TargetingUpdateStaysRanged(m_canShootNow, distance, range, carried))
        {
            MoveTargetEntry(true, index);
            continue;
        }
        ++index;
    }
}

// Mirrors the close pass with the opposite move: an entry that fails the ranged rule goes to the
// close list. That list has already been walked, so the entry's next visit there comes with the
// next update.
void DravonDwellerControllerComponent::UpdateRangedTargets(float range,
                                                           const DravonItemElementConfig* carried, float step)
{
    const bool skullMode = GetDravonMainParams().m_skullCombatModeEnabled;
    i32 index = 0;
    while (true)
    {
        DravonTargetEntryList* list = UpdateTargetList(false);
        if (list == nullptr || index >= list->entries.Size())
            return;
        if (DropLostTarget(false, index))
            continue;
        SafePointer<DravonGameEntity> target(list->entries[index].target.Get());
        DravonDistantCombatInfo shot;
        if (!UpdateTargeterReadouts(false, index, step, shot))
        {
            ++index;
            continue;
        }

        DravonTargetEntry* entry = TargetingUpdateEntryAt(UpdateTargetList(false), index, target.Get());
        if (entry == nullptr || target.Get() == nullptr)
        {
            ++index;
            continue;
        }
        // The skull takes its figures from the shot just computed by UpdateTargeterReadouts, so no
        // further event is needed and the entry is still the one checked above.
        if (skullMode && entry->skull.Get() != nullptr)
            UpdateCloseCombatOdds(*entry, shot.DamageFraction, shot.NoCritical);

        DravonGameEntity* self = GetEntity();
        const float distance =
            DravonCombatQueries::PlaneDistance(self->GetGlobalPosition(), target.Get()->GetGlobalPosition());
        if (!TargetingUpdateStaysRanged(m_canShootNow, distance, range, carried))
        {
            MoveTargetEntry(false, index);
            continue;
        }
        ++index;
    }
}

// m_movementHidden remembers whether this method holds a hide, so its HideTargeting and
// ShowTargeting calls stay paired over many updates. An empty answer changes nothing.
void DravonDwellerControllerComponent::UpdateMovementHiding()
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    Dynarray<DravonMovementStateInfo> movements;
    entity->SendGameEventWithResults(DRAVON_EVENT_ISDURINGMOVEMENT, nullptr, &movements, true);
    for (const DravonMovementStateInfo& movement : movements)
    {
        if (!movement.DuringMovement)
        {
            // A record that is not moving gives back a hide held from before, but the search goes
            // on: a later moving record can hide the crosshairs again in the same call.
            if (m_movementHidden)
            {
                m_movementHidden = false;
                ShowTargeting();
            }
            continue;
        }
        // The first moving record decides: anything but a plain walk hides
        // the crosshairs, a plain walk shows them again.
        if (movement.NotOnLink == m_movementHidden)
        {
            // The old state is kept because the flag is flipped before the call it selects. Equal
            // values mean that a change is due: a plain walk while hidden, or another movement
            // while shown.
            const bool wasHidden = m_movementHidden;
            m_movementHidden = !m_movementHidden;
            if (wasHidden)
                ShowTargeting();
            else
                HideTargeting();
        }
        return;
    }
}

void DravonDwellerControllerComponent::UpdateWeaponChoice(float range, const DravonItemElementConfig* carried)
{
    DravonItemEntity* item = GetItemEntity();
    static const NameString s_ammo("Ammo");
    // Ammunition alone makes guns usable; being able to shoot also takes a carried weapon that is
    // not a melee one. Without an item entity both are false.
    m_gunsUsable = item != nullptr && item->GetEquipmentContainer().GetItemCount(s_ammo) > 0;
    const bool canShoot =
        m_gunsUsable && carried != nullptr && carried->m_slot != DravonItemElementConfig::kSlotMeelee;

    const DynarraySafe<NameString>& weapons = GetDravonMainParams().m_dwellerWeapons;
    bool meleeEquipped = false;
    u32 selectedSlot = DravonItemElementConfig::kSlotNone;
    for (i32 i = 0; i < weapons.Size(); ++i)
    {
        // Weapons that are neither equipped nor selected are passed over before their definition
        // is looked up. The loop learns two things: whether some melee weapon is equipped, and the
        // slot of the selected weapon.
        const bool equipped = item != nullptr && item->IsEquipped(weapons[i]);
        if (!equipped && i != m_selectedWeapon)
            continue;
        const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(weapons[i]);
        const u32 slot = definition != nullptr ? definition->m_slot : DravonItemElementConfig::kSlotNone;
        if (equipped && slot == DravonItemElementConfig::kSlotMeelee)
            meleeEquipped = true;
        if (i == m_selectedWeapon)
            selectedSlot = slot;
    }

    const bool selected = m_selectedWeapon >= 0;
    // Moves to another weapon in three cases: a selection with no usable weapon left, a selected
    // weapon that is not melee while there is no ammunition, or no selection although a melee
    // weapon is equipped. A selected melee weapon is kept when the ammunition runs out.
    if ((m_usableWeaponCount <= 0 && selected) ||
        (selected && !m_gunsUsable && selectedSlot != DravonItemElementConfig::kSlotMeelee) ||
        (!selected && meleeEquipped))
        CycleWeapon(1);

    // Just a change regroups the targets. Gaining the ability to shoot moves them to the ranged
    // side, except with the weapon toggle on and combat mode off; losing it asks for the close
    // side. `canShoot` was worked out before CycleWeapon, so a weapon changed there counts from a
    // later update.
    if (canShoot != m_canShootNow)
    {
        m_canShootNow = canShoot;
        const DravonMainParams& params = GetDravonMainParams();
        const bool toRanged = canShoot && !(params.m_enableToggleWeaponButton && !m_combatMode);
        MoveTargetsFartherThan(range, toRanged);
    }
}

// The tag is added when a hostile comes into sight. When the last one is lost, this update just
// clears m_dangerSeen; the next one finds the flag clear and may remove the tag, provided no other
// dweller sees danger.
void DravonDwellerControllerComponent::UpdateDangerTag()
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    bool hostileInSight = false;
    if (entity->GetAIBlackboard().FindVariable(kBlackboardSightTargets) != nullptr)
    {
        if (const DravonSightTargets* sight = GetSightTargetsVariable(entity->GetAIBlackboard()))
        {
            for (const DravonSightTarget& seen : sight->targets)
            {
                // One hostile is enough, so the search stops there. Seen characters that no longer
                // exist give null and are passed over by the check.
                if (TargetingUpdateIsHostile(seen.entity.Get()))
                {
                    hostileInSight = true;
                    break;
                }
            }
        }
    }

    static const NameString s_danger("danger");
    if (!m_dangerSeen)
    {
        // The tag is the shelter's, not this character's: it stays while
        // another dweller of the scene still sees a hostile.
        if (hostileInSight)
            GetDravonSoundGroupPlayer().AddAmbientTag(s_danger);
        else if (!IsDangerSeenByAnotherDweller())
            GetDravonSoundGroupPlayer().RemoveAmbientTag(s_danger);
    }
    // Stored after the decision above, which needs the previous value. Other dwellers read it
    // through IsDangerSeen, so it must be kept up to date even when the tag itself does not
    // change.
    m_dangerSeen = hostileInSight;
}

// Reads the flag each controller stored at its own last update and does not search their sight
// again. Without a running scene there is nobody else to keep the tag for, so the answer is false.
bool DravonDwellerControllerComponent::IsDangerSeenByAnotherDweller() const
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return false;
    static const NameString s_controllerClass(kRTTIClassName);
    const DravonGameEntity* self = GetEntity();
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        DravonGameEntity* dweller = scene->GetDweller(i);
        if (dweller == nullptr || dweller == self)
            continue;
        // A dweller without this kind of controller gives null and is skipped, as it has no danger
        // flag to read.
        const auto* controller = dynamic_cast<const DravonDwellerControllerComponent*>(
            dweller->FindComponentByClassName(s_controllerClass, true));
        if (controller != nullptr && controller != this && controller->IsDangerSeen())
            return true;
    }
    return false;
}
