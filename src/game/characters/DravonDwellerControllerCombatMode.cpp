// The dweller controller's combat mode, and its answers to the combat and
// targeting events.
#include "game/characters/DravonCloseCombatRecords.h"
#include "game/characters/DravonCloseCombatStateInfo.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerWeaponRules.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonDwellerWeaponsRequest.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonCombatModeRequest.h"
#include "game/movement/DravonStopMovementRecord.h"
#include "input/InputKeys.h"

namespace DravonDwellerControllerCombatMode
{
// Switches a dweller in and out of combat mode and answers the combat events sent to its
// controller. HandleWeaponsEvent is the way in: DRAVON_EVENT_SETCOMBATMODE leads to
// EnterCombatMode or LeaveCombatMode, and the controller raises that event on itself when it is
// shot at or enters close combat outside the mode. Entering and leaving mirror each other in
// carried weapon, target lists, lighting and targeting. Questions are answered by writing into the
// sender's payload.
constexpr const char* kGamepadCombatPanel = "GamepadCombat";

// Whether the "GamepadCombat" panel was opened in this program run.
bool g_gamepadCombatPanelShown = false;
} // namespace DravonDwellerControllerCombatMode

// The flag is shared by all dwellers, so after this the panel opens again for whichever of them
// next enters combat mode with a gamepad.
void DravonDwellerControllerComponent::ForgetGamepadCombatPanelShown()
{
    DravonDwellerControllerCombatMode::g_gamepadCombatPanelShown = false;
}

void DravonDwellerControllerComponent::EnterCombatMode()
{
    using namespace DravonDwellerWeaponRules;
    DravonGameEntity* entity = GetEntity();
    DravonItemEntity* item = GetItemEntity();
    // Read before the selected weapon and the knife rule change, so the targets are sorted by the
    // range that held on entry.
    const float range = GetCloseCombatRange();
    m_selectedWeapon = -1;
    m_knifeRange = false;

    // The most preferred weapon equipped, whatever was selected before
    // (usable or not: a gun without ammunition is cycled away by the
    // update).
    const DynarraySafe<NameString>& weapons = GetDravonMainParams().m_dwellerWeapons;
    // The list runs from most to least preferred and the first match wins. With the list A, B, C
    // and both B and C equipped, index 0 fails, index 1 matches and m_selectedWeapon becomes 1.
    // With no match it stays -1.
    for (i32 i = 0; item != nullptr && i < weapons.Size(); ++i)
    {
        if (item->IsEquipped(weapons[i]))
        {
            m_selectedWeapon = i;
            break;
        }
    }
    if (item != nullptr && entity != nullptr)
    {
        if (m_selectedWeapon < 0)
        {
            item->CarryItem(NameString(), GetCarriedSlot(*entity));
        }
        else
        {
            const NameString& weapon = weapons[m_selectedWeapon];
            item->CarryItem(weapon, 0);
            // Combat mode is being entered: the knife rule applies.
            m_knifeRange = KnifeRangeApplies(*item, FindDefinition(weapon));
            if (m_canShootNow)
                MoveTargetsFartherThan(range, true);
        }
    }

    GetDravonGameDelegate().SetCombatLighting(true);
    // Set only after the weapon is carried and the targets are moved, so code reached from those
    // steps still sees the mode as off.
    m_combatMode = true;
    ShowTargeting();

    // A plain stop: the walker stops where it may stand, facing on.
    DravonStopMovementRecord stop;
    RaiseOnSelf(DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE, &stop);
    RefreshWeaponButton(entity);

    if (GetDravonGameDelegate().GetInputMode() == static_cast<u32>(kInputModeGamepad) &&
        !DravonDwellerControllerCombatMode::g_gamepadCombatPanelShown)
    {
        // Set before the panel opens, so an entry into combat mode caused by the opening cannot
        // open it twice.
        DravonDwellerControllerCombatMode::g_gamepadCombatPanelShown = true;
        GetDravonGameDelegate().OpenUIPanel(DravonDwellerControllerCombatMode::kGamepadCombatPanel, nullptr);
    }
}

void DravonDwellerControllerComponent::LeaveCombatMode()
{
    using namespace DravonDwellerWeaponRules;
    DravonGameEntity* entity = GetEntity();
    const float range = GetCloseCombatRange();
    if (DravonItemEntity* item = GetItemEntity())
        item->CarryItem(NameString(), entity != nullptr ? GetCarriedSlot(*entity) : 0);
    // The counterpart of the call made on entering, with the flag reversed; here it does not
    // depend on m_canShootNow.
    MoveTargetsFartherThan(range, false);

    GetDravonGameDelegate().SetCombatLighting(false);
    m_combatMode = false;
    HideTargeting();

    // Entering raises this stop in every case, leaving only for a member of the dweller group who
    // is walking, and without a record.
    if (entity != nullptr && entity->IsDuringMovement() && entity->IsInGroups(DRAVON_GROUP_DWELLER))
        RaiseOnSelf(DRAVON_EVENT_STOPMOVEMENTWHENPOSSIBLE, nullptr);
    m_knifeRange = false;
    RefreshWeaponButton(entity);
}

// The event id alone tells the payload's type and the casts are unchecked, so senders must pass
// the matching type. A question with a null payload is ignored.
void DravonDwellerControllerComponent::HandleWeaponsEvent(i32 eventId, void* payload)
{
    switch (eventId)
    {
    case DRAVON_EVENT_BEGINSHOOTINGSERIES:
        // While this is set, clicks on crosshairs and injected attacks are dropped as well.
        m_shootingSeries = true;
        DisableTargeting();
        return;
    case DRAVON_EVENT_ENDSHOOTINGSERIES:
        m_shootingSeries = false;
        EnableTargeting();
        return;
    case DRAVON_EVENT_ENTERCLOSECOMBATSTATE:
    {
        // Read before anything runs: the handlers below may change the
        // payload's owner.
        DravonGameEntity* opponent =
            payload != nullptr
                ? DravonGameEntity::From(static_cast<DravonCloseCombatStateInfo*>(payload)->Opponent)
                : nullptr;
        // A weak hold: if a handler below removes the opponent, this reads null and NoteOpponent
        // ignores it.
        SafePointer<DravonGameEntity> heldOpponent(opponent);
        HideTargeting();
        m_attackedFromBack = false;
        // Starts as false, so an unanswered question counts as not being in combat mode. In that
        // case EnterCombatMode makes a ShowTargeting call of its own; the one that pairs with the
        // HideTargeting above comes with DRAVON_EVENT_LEAVECLOSECOMBATSTATE.
        bool inCombatMode = false;
        RaiseOnSelf(DRAVON_EVENT_ISINCOMBATMODE, &inCombatMode);
        if (!inCombatMode)
        {
            DravonCombatModeRequest request;
            request.combatMode = true;
            RaiseOnSelf(DRAVON_EVENT_SETCOMBATMODE, &request);
        }
        NoteOpponent(heldOpponent.Get());
        return;
    }
    case DRAVON_EVENT_LEAVECLOSECOMBATSTATE:
        ShowTargeting();
        m_mayRun = true;
        return;
    case DRAVON_EVENT_BEGINCLOSECOMBATSCHEDULE:
        HideTargeting();
        return;
    case DRAVON_EVENT_ENDCLOSECOMBATSCHEDULE:
        ShowTargeting();
        return;
    case DRAVON_EVENT_BEGINCOMBATCOOLDOWN:
        // The update enables the targeting again when the cooldown is over.
        m_combatCooldown = true;
        DisableTargeting();
        return;
    case DRAVON_EVENT_ISINCOMBATMODE:
        if (payload != nullptr)
            *static_cast<bool*>(payload) = m_combatMode;
        return;
    case DRAVON_EVENT_SETCOMBATMODE:
        if (payload != nullptr)
        {
            // The request's second flag is the combat component's.
            const bool on = static_cast<const DravonCombatModeRequest*>(payload)->combatMode;
            // A request for the current state does nothing. Of two requests to turn the mode on,
            // only the first runs EnterCombatMode, so its ShowTargeting stays matched by one
            // HideTargeting on leaving.
            if (on != m_combatMode)
            {
                if (on)
                    EnterCombatMode();
                else
                    LeaveCombatMode();
            }
        }
        return;
    case DRAVON_EVENT_ISATTACKINGFROMSHADOW:
        if (payload != nullptr)
        {
            auto* answer = static_cast<DravonShadowAttackInfo*>(payload);
            answer->FromShadow = m_attackingFromShadow;
            answer->HiddenInTwoSidedCover = m_twoSidedCover;
        }
        return;
    case DRAVON_EVENT_GETDWELLERWEAPONS:
        if (payload != nullptr)
            GetDwellerWeapons(*static_cast<DravonDwellerWeaponsRequest*>(payload));
        return;
    case DRAVON_EVENT_DWELLERTAKEWEAPON:
        if (payload != nullptr)
            TakeWeapon(*static_cast<const NameString*>(payload));
        return;
    case DRAVON_EVENT_ONBEINGSHOT:
        // The controller hears this event twice per shot; once the mode is on, the repeat does
        // nothing.
        if (!m_combatMode)
        {
            DravonCombatModeRequest request;
            request.combatMode = true;
            RaiseOnSelf(DRAVON_EVENT_SETCOMBATMODE, &request);
        }
        return;
    case DRAVON_EVENT_HASATTACKEDFROMBACK:
        if (payload != nullptr)
            *static_cast<bool*>(payload) = m_attackedFromBack;
        return;
    case DRAVON_EVENT_INJECTATTACK:
        // Here the payload is the target itself, not a record, and InjectAttack handles null.
        InjectAttack(static_cast<DravonGameEntity*>(payload));
        return;
    default:
        return;
    }
}
