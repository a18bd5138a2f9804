// The dweller controller's life on its entity: its record, its
// subscriptions, attaching and detaching, the guest's and the dweller's
// trees, joining and leaving the shelter.
#include "ai/trees/BehaviourTreeEntity.h"
#include "effects/sfx/SFXEntity.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/characters/DravonDwellerControllerConfig.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"
#include "scene/entities/EntityConstants.h"

// Puts a dweller's controller to work on its character and moves that character between guest and
// dweller. Attaching takes one of two paths by the "Guest" tag: a guest only has its other trees
// paused, while anyone else goes through BecomeDweller, which enters the character in the scene
// and the dweller group and starts listening to its equipment. JoinShelter later sends a guest
// down that same path, OnStartAI repeats just the tree choice, and LeaveShelter and detaching each
// undo a part. The day count lives in a member and is copied to the AI blackboard on attaching,
// loading, joining and AI start.
static const RTTIRegistration<DravonDwellerControllerComponent> s_dwellerControllerRegistration;

namespace
{
constexpr const char* kSelectionMarkerName = "~SELECTED";
constexpr const char* kBehaviourTreeChildName = "~BTree";
constexpr const char* kLeaveShelterTree = "LeaveShelter";

const NameString& GuestTag()
{
    static const NameString s_tag("Guest");
    return s_tag;
}

const NameString& DwellerTag()
{
    static const NameString s_tag("Dweller");
    return s_tag;
}

// The class is checked before the static cast, so a child that has the expected name but is no
// effect gives null, as a null entity does.
SFXEntity* AsEffect(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(SFXEntity::GetStaticRTTIClass()))
        return nullptr;
    return static_cast<SFXEntity*>(entity);
}

// The container calls back through a plain function and hands over the component it was registered
// with. The downcast relies on BecomeDweller registering this function with a controller. The
// change code is ignored because the weapon button is refreshed in the same way for every change.
void OnControllerEquipmentChanged(DravonComponent& component, i32 changeCode)
{
    (void)changeCode;
    static_cast<DravonDwellerControllerComponent&>(component).OnEquipmentChanged();
}
} // namespace

void DravonDwellerControllerComponent::RegisterRTTI(RTTIClassBuilder<DravonDwellerControllerComponent>& builder)
{
    // Flag 2 marks the recoveries as state of a running game.
    constexpr u32 kRecoveryFlags = 0x2;
    builder.Add("Dweller state", &DravonDwellerControllerComponent::m_dwellerState);
    builder.Add("ComfortState", &DravonDwellerControllerComponent::m_comfortState);
    builder.Add("DaysSinceJoin", &DravonDwellerControllerComponent::m_daysSinceJoin);
    builder.Add("Recovery", &DravonDwellerControllerComponent::m_recovery, kRecoveryFlags);
}

DravonDwellerControllerComponent::DravonDwellerControllerComponent(DravonDwellerControllerConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_controllerConfig(config)
{
    // After the parameter bridge's events; DRAVON_EVENT_ONBEINGSHOT (222) is
    // heard twice per event.
    for (const i32 eventId :
         {DRAVON_EVENT_FOCUS, DRAVON_EVENT_DWELLERSTOPSMOVE, DRAVON_EVENT_USEITEM, DRAVON_EVENT_GOTOCELL,
          DRAVON_EVENT_FINISHITEMACTION, DRAVON_EVENT_GETCONCLICTRESOLUTIONPRIORITY, DRAVON_EVENT_UPDATE,
          DRAVON_EVENT_TARGETINSIGHTRANGE, DRAVON_EVENT_TARGETOUTOFSIGHTRANGE, DRAVON_EVENT_BACKFROMSCAVENGE,
          DRAVON_EVENT_ONDAYBEGINTICKPARAMETERS, DRAVON_EVENT_DAYBEGIN, DRAVON_EVENT_BEGINSHOOTINGSERIES,
          DRAVON_EVENT_ENDSHOOTINGSERIES, DRAVON_EVENT_BEGINITEMACTION, DRAVON_EVENT_SHOTOCCURED,
          DRAVON_EVENT_DWELLERSTARTSMOVE, DRAVON_EVENT_ENTERCLOSECOMBATSTATE,
          DRAVON_EVENT_LEAVECLOSECOMBATSTATE, DRAVON_EVENT_BEGINCLOSECOMBATSCHEDULE,
          DRAVON_EVENT_ENDCLOSECOMBATSCHEDULE, DRAVON_EVENT_BEGINCOMBATCOOLDOWN, DRAVON_EVENT_ENDCOMBATCOOLDOWN,
          DRAVON_EVENT_ISINCOMBATMODE, DRAVON_EVENT_SETCOMBATMODE, DRAVON_EVENT_REQUEST_SLEEP,
          DRAVON_EVENT_RESET_DWELLER_STATE, DRAVON_EVENT_SETCROUCHMODE, DRAVON_EVENT_ISINCROUCHMODE,
          DRAVON_EVENT_DIE, DRAVON_EVENT_GET_GUARD_MULTIPLIER, DRAVON_EVENT_GET_DWELLER_STATE_INFO,
          DRAVON_EVENT_SET_DWELLER_STATE, DRAVON_EVENT_PLACE_IN_RANDOM_POSITION, DRAVON_EVENT_JOINSHELTER,
          DRAVON_EVENT_TICK_ACTIVATED_ITEMS, DRAVON_EVENT_ISATTACKINGFROMSHADOW, DRAVON_EVENT_ORDERDWELLERTOGO,
          DRAVON_EVENT_GETDWELLERWEAPONS, DRAVON_EVENT_DWELLERTAKEWEAPON, DRAVON_EVENT_ONENDDAYORNIGHT,
          DRAVON_EVENT_ONBEINGSHOT, DRAVON_EVENT_REDUCEHP, DRAVON_EVENT_NOTIFY_WOUNDS_CHANGE,
          DRAVON_EVENT_PROCESSPARAMTERCHANGES, DRAVON_EVENT_SETCOMFORTSTATE, DRAVON_EVENT_LEAVESHELTER,
          DRAVON_EVENT_ONBEINGSHOT, DRAVON_EVENT_HASATTACKEDFROMBACK, DRAVON_EVENT_APPLYRECOVERY,
          DRAVON_EVENT_ONSTARTAI, DRAVON_EVENT_INJECTATTACK, DRAVON_EVENT_ONSTOPAI})
        SubscribeTo(eventId);
}

DravonDwellerControllerComponent::~DravonDwellerControllerComponent()
{
    // Targeters whose list entries went with the blackboard.
    for (OwnedTargeter& targeter : m_targeters)
    {
        // A root element that is already gone reads as null here and needs no release.
        if (UIElement* root = targeter.root.Get())
            root->Release();
    }
}

// Null both while the controller is detached and when its host is not a game entity, so callers
// have to test the result.
DravonGameEntity* DravonDwellerControllerComponent::GetEntity() const
{
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

DravonItemEntity* DravonDwellerControllerComponent::GetItemEntity() const
{
    return DravonItemEntity::From(GetEntity());
}

float DravonDwellerControllerComponent::GetGuardMultiplier() const
{
    // Without a config the factor is 1, which leaves whatever it multiplies unchanged.
    return m_controllerConfig != nullptr ? m_controllerConfig->m_guardMultiplier : 1.0f;
}

// Sends the event through the host instead of calling a handler, so the entity's other components
// can hear it and the controller's own subscriptions apply too. A detached controller sends
// nothing.
void DravonDwellerControllerComponent::RaiseOnSelf(i32 eventId, void* payload)
{
    if (DravonComponentHost* host = GetHost())
        host->SendGameEvent(eventId, payload, true);
}

void DravonDwellerControllerComponent::WriteDaysSinceJoin()
{
    // A variable of another type is reported by the blackboard and left.
    if (DravonGameEntity* entity = GetEntity())
        entity->GetAIBlackboard().SetInt(kBlackboardDaysSinceJoin, m_daysSinceJoin);
}

bool DravonDwellerControllerComponent::IsGuestTree(const NameString& treeName) const
{
    // An unnamed tree, or any tree when there is no config, counts as a non-guest tree. A guest
    // without a config therefore has all its trees paused.
    if (treeName.IsEmpty() || m_controllerConfig == nullptr)
        return false;
    for (const NameString& guestTree : m_controllerConfig->m_guestBTTrees)
    {
        if (guestTree == treeName)
            return true;
    }
    return false;
}

bool DravonDwellerControllerComponent::IsGuestTree(const char* treeName) const
{
    return IsGuestTree(NameString(treeName));
}

// Sorts the entity's trees by the config's guest list. With "Talk" on that list and the trees
// "Talk" and "Work" on the entity, a guest gets "Work" paused and "Talk" untouched, while a
// dweller gets "Talk" paused and "Work" resumed. Choosing the guest side resumes nothing, so a
// guest tree paused earlier stays paused.
void DravonDwellerControllerComponent::SelectTrees(bool guest)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    for (const SafePointer<BehaviourTreeEntity>& pointer : entity->GetBehaviourTreeEntities())
    {
        BehaviourTreeEntity* treeEntity = pointer.Get();
        // The entity's list holds weak pointers, so a tree entity that has been removed is
        // skipped.
        if (treeEntity == nullptr)
            continue;
        const bool guestTree = IsGuestTree(treeEntity->GetTreeName());
        if (guest)
        {
            // A guest's own trees keep whatever state they are in.
            if (!guestTree)
                treeEntity->PauseTree();
        }
        else if (guestTree)
        {
            treeEntity->PauseTree();
        }
        else
        {
            treeEntity->ResumeTree();
        }
    }
}

void DravonDwellerControllerComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonParamComponent::OnAddToHost(host);
    DravonGameEntity* entity = GetEntity();
    // On a host that is no game entity only the base class part of attaching takes place.
    if (entity == nullptr)
        return;

    Entity* marker = entity->GetChildByName(kSelectionMarkerName);
    // Stored even when null, so that a character without the marker child keeps no marker from an
    // earlier host.
    m_selectionMarker = marker;
    if (marker != nullptr)
    {
        // The marker is an effect that lives as long as the character: it
        // must survive its own stop.
        if (SFXEntity* effect = AsEffect(marker))
            effect->SetDeleteAtStop(false);
        marker->RaiseFlag(ENTITYFLAG_HIDDEN, false);
    }

    if (entity->HasTagName(GuestTag()))
        SelectTrees(true);
    else
        BecomeDweller();

    if (GetDravonGameDelegate().IsScavenge())
        SetSneak(true);
    entity->SetResolvePositionConflicts(true);
    WriteDaysSinceJoin();
}

void DravonDwellerControllerComponent::OnPostDeserialize(u32 mode)
{
    DravonParamComponent::OnPostDeserialize(mode);
    // Loading can replace the day count, so the blackboard's copy is written again. Without a host
    // there is no blackboard to write to, and OnAddToHost does it later.
    if (GetHost() != nullptr)
        WriteDaysSinceJoin();
}

void DravonDwellerControllerComponent::OnRemoveFromHost(DravonComponentHost& host)
{
    // Fetched before the base class detaches, because GetEntity goes through the host and the
    // entity is still needed for the scene and the group afterwards.
    DravonGameEntity* entity = GetEntity();
    DestroyTargets();
    if (m_focused)
    {
        if (entity != nullptr)
        {
            // Set only for the length of the SetFocused call, so that code reached from it can
            // tell that this controller started the change.
            m_changingFocus = true;
            entity->SetFocused(false);
            m_changingFocus = false;
        }
        if (DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen())
        {
            screen->SetFocusMarker(false, entity);
            screen->RefreshPanelsAfterFocusChange();
        }
        if (SFXEntity* effect = AsEffect(m_selectionMarker.Get()))
            effect->BreakLoop(nullptr);
        m_focused = false;
    }

    DravonParamComponent::OnRemoveFromHost(host);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->RemoveDweller(entity);
    // Clears the dweller bit alone; the entity's other group bits stay as they are.
    if (entity != nullptr)
        entity->SetGroup(entity->GetGroup() & ~static_cast<u32>(DRAVON_GROUP_DWELLER));
}

// Makes the character a full dweller, both for one attached without the guest tag and for a guest
// who joins. Scene, group, tag, weapon state and trees are all set before
// DRAVON_EVENT_ONJOINSHELTER goes out, so its listeners find the change done.
void DravonDwellerControllerComponent::BecomeDweller()
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    if (DravonScene* scene = GetRunningDravonScene())
        scene->AddDweller(entity);
    entity->SetGroup(entity->GetGroup() | DRAVON_GROUP_DWELLER);
    entity->AddTag(DwellerTag());

    static const NameString s_ammo("Ammo");
    DravonItemEntity* item = GetItemEntity();
    // One "Ammo" in the equipment is enough for guns to count as usable; with none, or on a
    // character that is no item entity, they do not.
    m_gunsUsable = item != nullptr && item->GetEquipmentContainer().GetItemCount(s_ammo) > 0;
    m_usableWeaponCount = CountUsableWeapons();
    HideTargeting();
    if (item != nullptr)
        item->GetEquipmentContainer().AddListener(this, &OnControllerEquipmentChanged);
    SelectTrees(false);
    CycleWeapon(1);
    RaiseOnSelf(DRAVON_EVENT_ONJOINSHELTER, nullptr);
}

void DravonDwellerControllerComponent::OnEquipmentChanged()
{
    if (DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen())
        screen->UpdateWeaponButton(GetEntity());
}

void DravonDwellerControllerComponent::JoinShelter()
{
    // Reset and written out before BecomeDweller, so whatever reacts to the join already reads day
    // 0.
    m_daysSinceJoin = 0;
    WriteDaysSinceJoin();
    BecomeDweller();
    // The guest tag goes only after BecomeDweller, so a joining guest carries both tags while the
    // join event runs. That is why BecomeDweller asks for the dweller's trees outright instead of
    // reading the tag.
    if (DravonGameEntity* entity = GetEntity())
        entity->RemoveTag(GuestTag());
    DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
    // Read before the release, which gives the focus up. Setting the same entity again makes the
    // focus be taken anew now that the character has joined; the focused one need not be the one
    // who joined.
    Entity* focused = focus.GetFocusedDweller();
    focus.ReleaseFocus();
    focus.SetFocusedDweller(focused, false);
}

void DravonDwellerControllerComponent::OnStartAI()
{
    const DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    // The tag decides, not a stored flag, so the choice also fits a character whose tags changed
    // since it was attached.
    SelectTrees(entity->HasTagName(GuestTag()));
    WriteDaysSinceJoin();
    RaiseOnSelf(DRAVON_EVENT_SHUTUP, nullptr);
}

void DravonDwellerControllerComponent::LeaveShelter()
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    if (DravonScene* scene = GetRunningDravonScene())
        scene->RemoveDweller(entity);
    // Only the tag goes here; the dweller group bit stays until OnRemoveFromHost clears it.
    entity->RemoveTag(DwellerTag());
    for (const SafePointer<BehaviourTreeEntity>& pointer : entity->GetBehaviourTreeEntities())
    {
        // All running trees stop before the leaving tree is added below. In the reverse order this
        // loop could stop the new tree as well.
        if (BehaviourTreeEntity* treeEntity = pointer.Get())
            treeEntity->StopTree();
    }
    // Without the "~BTree" child no leaving tree is added, and the character is left with its
    // trees stopped.
    if (entity->GetChildByName(kBehaviourTreeChildName) != nullptr)
        entity->AddTreeFromBehaviourTreeChild(NameString(kLeaveShelterTree));
}
