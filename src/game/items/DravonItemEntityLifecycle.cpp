// The item entity's part of the game entity's lifecycle: its set-up, its day
// hooks, its hit-point broadcast, death, time skip, release and the bounds
// it takes from its placement helper.
#include "ai/trees/BehaviourTreeEntity.h"
#include "core/log/GameConsole.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonAutoEquipComponent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/SkipTimeInfo.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"

#include <cmath>
#include <new>

namespace
{
// The child whose local box and local matrix ApplyPlacementHelperBounds() turns into the item's
// own bounds.
constexpr const char* kPlacementHelperChildName = "~PlacementHelper";
constexpr const char* kTreeItemActionClass = "TreeItemAction";

using ShelterModifier = DravonShelterItemParameterModifier;

// One constant modifier is enough, and an empty modifier list gives false. Init() uses the answer
// to decide whether the item is registered with the global state.
bool HasConstantModifier(const DravonItemElementConfig& definition)
{
    for (const ShelterModifier& modifier : definition.m_paramModifiers)
    {
        if (modifier.m_parameterType == ShelterModifier::kTypeConstant)
            return true;
    }
    return false;
}

// Whether a worked, local or recovery modifier works towards a range limit,
// so that work on the device ends when the limit is reached.
bool HasRangedWorkModifier(const DravonItemElementConfig& definition)
{
    for (const ShelterModifier& modifier : definition.m_paramModifiers)
    {
        const u32 type = modifier.m_parameterType;
        const bool worked = type == ShelterModifier::kTypeWorked || type == ShelterModifier::kTypeLocal ||
                            type == ShelterModifier::kTypeLocalRecovery;
        // One enabled end of the range is enough: a kTypeLocal modifier with only its maximum
        // enabled counts, while a kTypeConstant one with both ends enabled does not.
        if (worked && (modifier.m_modifierRangeMinEnabled || modifier.m_modifierRangeMaxEnabled))
            return true;
    }
    return false;
}

// Checked downcast: the static_cast is reached only after the RTTI test. Null gives null, so a
// failed creation or an emptied pointer can be passed straight in.
BehaviourTreeEntity* AsItemActionTreeEntity(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(BehaviourTreeEntity::GetStaticRTTIClass()))
        return nullptr;
    return static_cast<BehaviourTreeEntity*>(entity);
}
} // namespace

// ---- Set-up ----

void DravonItemEntity::Init()
{
    // Asked once, ahead of DravonGameEntity::Init(), and kept, so that the defaults here and the
    // forced parameters at the end go by the same answer.
    const bool firstSetUp = !IsInitializedInThePast();
    const DravonItemEntityTemplate* itemTemplate = GetItemTemplate();
    const DravonItemElementConfig* definition = GetShelterItemDefinition();

    if (firstSetUp)
    {
        // Multipliers have to start at 1: GetParameterValue() answers 0 for a parameter that was
        // never added, and that would wipe out a product.
        WriteParameterValue(NameString("ShotProbabilityMult"), 1.0f);
        WriteParameterValue(NameString("WeaponCooldownMult"), 1.0f);
        FillStartingEquipment();
        if (!GetDravonGameDelegate().IsScavenge() && definition != nullptr &&
            HasConstantModifier(*definition))
            GetDravonGlobalState().RegisterShelterItem(definition->m_name);
        if (itemTemplate != nullptr)
            m_equipmentContainer.m_slotCount = itemTemplate->m_inventorySlots;
    }

    if (definition != nullptr)
    {
        // Worked out from the definition at every set-up, not just the first.
        m_hasToFulfilModifiers = HasRangedWorkModifier(*definition);
        // The comfort is added at every set-up with a running scene; Release() is the counterpart
        // that takes it away.
        if (definition->m_comfortModifier != 0.0f)
        {
            if (DravonScene* scene = GetRunningDravonScene())
                scene->AddItemComfort(this);
        }
    }

    // A script hook or component may destroy the entity during the set-up:
    // nothing of it is touched again then.
    const SafePointer<DravonItemEntity> alive(this);
    DravonGameEntity::Init();
    if (!alive)
        return;

    if (IsInGroups(DRAVON_GROUP_DWELLER | DRAVON_GROUP_ENEMY))
    {
        // The nothrow form gives null when memory runs out; the entity then carries on without the
        // component.
        if (auto* autoEquip = new (std::nothrow) DravonAutoEquipComponent(nullptr))
            AddComponent(autoEquip);
    }
    m_equipmentContainer.SetIsDwellerInventory(IsInGroups(DRAVON_GROUP_DWELLER));
    ApplyPlacementHelperBounds();
    CreateItemActionTree();
    // CreateItemActionTree() returns nothing, even when the item was destroyed during its
    // AddAction(), so the pointer has to be asked again before any member is touched.
    if (!alive)
        return;
    if (itemTemplate != nullptr)
        m_collidingWithConstruction = itemTemplate->m_collidesWithConstruction;
    if (DravonScene* scene = GetRunningDravonScene())
        scene->AddItemEntity(this);
    RemoveTag(NameString("RunningSmart"));

    if (firstSetUp && itemTemplate != nullptr)
    {
        // Written after the defaults and the base set-up so that the template has the last word: a
        // forced "ShotProbabilityMult" of 0.5 replaces the 1.0 written above.
        for (const DravonItemEntityForcedParameterValueEntry& forced : itemTemplate->m_forcedParameters)
            WriteParameterValue(forced.m_parameterName, forced.m_parameterValue);
    }
    // WriteParameterValue() does not solve dependencies itself, so one solve here covers all the
    // writes of the set-up.
    SolveParameterDependency(false);
    SendGameEvent(DRAVON_EVENT_UPDATEMORALE, nullptr, true);
}

// Rebuilds the inventory from nothing. The entity's own entries and the template's add up instead
// of replacing each other: 2 pieces of an item in the first list and 1 in the second ask for 3.
// The equipped indices are cleared with the elements, as they would otherwise outlive what they
// point at.
void DravonItemEntity::FillStartingEquipment()
{
    m_equipmentContainer.GetElements().Clear();
    m_equipmentContainer.GetEquippedIndices().Clear();
    auto fill = [this](const DynarraySafe<DravonItemEntityEquipmentEntry>& entries)
    {
        for (const DravonItemEntityEquipmentEntry& entry : entries)
        {
            // One draw per entry: its pieces are all of the one item drawn.
            const NameString item = entry.m_class.IsEmpty()
                                        ? entry.m_name
                                        : GetDravonItemConfig().GetRandomEntryNameOfClass(entry.m_class);
            // An empty name, whether configured or drawn, and a count of zero or less add nothing.
            if (!item.IsEmpty() && entry.m_count > 0)
                m_equipmentContainer.AddItems(item, entry.m_count);
        }
    };
    fill(m_equipment);
    if (const DravonItemEntityTemplate* itemTemplate = GetItemTemplate())
        fill(itemTemplate->m_equipment);
}

// Takes the helper child's box, carried by its local matrix into the item's space, as the item's
// local bounds. Without such a child the present bounds stay as they are.
void DravonItemEntity::ApplyPlacementHelperBounds()
{
    const Entity* helper = GetChildByName(kPlacementHelperChildName);
    if (helper == nullptr)
        return;
    // Built from a fresh box and not from the item's present one, so that repeated calls do not
    // pile earlier bounds onto the new ones.
    BoundingBox4 bounds = BoundingBox4::INVALID;
    bounds.Expand3D(helper->GetLocalBounds(), helper->GetLocalLocationMatrix());
    SetLocalBoundingBox(bounds);
    RefreshWorldBounds();
}

// A template without a tree name is the normal case of an item with no action tree and returns
// silently. Once a tree name is given, failing to get a behaviour-tree entity is reported, and the
// item gets neither the action nor the "SmartItem" tag.
void DravonItemEntity::CreateItemActionTree()
{
    const DravonItemEntityTemplate* itemTemplate = GetItemTemplate();
    if (itemTemplate == nullptr || itemTemplate->m_itemActionBTreeName.IsEmpty())
        return;
    const NameString& treeTemplate = itemTemplate->m_itemActionBTreeTemplate;
    Entity* created = nullptr;
    // With an empty template name nothing is created, and the null ends in the same error branch
    // as a failed creation.
    if (!treeTemplate.IsEmpty())
        created = GetEntityManager().CreateEntityInGame(treeTemplate.c_str(), this, Matrix::ONE, 0);
    BehaviourTreeEntity* tree = AsItemActionTreeEntity(created);
    if (tree == nullptr)
    {
        // Only a behaviour-tree entity can run the action's tree; anything
        // else the template made is of no use to the item.
        if (created != nullptr)
            GetEntityManager().DestroyEntity(created);
        GameConsole::PrintErrorMessage(0, "ItemActionBTree from template: %s not found! In entity: %s",
                                       treeTemplate.c_str(), GetName().c_str());
        return;
    }
    // Stored before AddAction(), so that the member already refers to the tree while the action is
    // being added.
    m_itemActionTree = tree;
    const SafePointer<DravonItemEntity> alive(this);
    AddAction(kTreeItemActionClass, Vector(0.0f, 0.0f, 0.0f, 0.0f));
    if (!alive)
        return;
    // Read back from the member and checked again instead of using `tree`, since adding the action
    // may have destroyed the tree entity.
    if (BehaviourTreeEntity* live = AsItemActionTreeEntity(m_itemActionTree.Get()))
        live->SetTree(itemTemplate->m_itemActionBTreeName.c_str());
    AddTag(NameString("SmartItem"));
}

// ---- Day hooks ----

void DravonItemEntity::OnDayBegin()
{
    const SafePointer<DravonItemEntity> alive(this);
    DravonGameEntity::OnDayBegin();
    // Both the item and the list size are checked anew each round, because a hook may destroy the
    // item or change its actions. `alive` must come first: it guards the access to m_itemActions.
    for (i32 i = 0; alive && i < m_itemActions.Size(); ++i)
    {
        if (VCDravonItemAction* action = m_itemActions[i])
            action->CallHook("OnDayBegin", 0, 0);
    }
    if (!alive)
        return;
    m_iconMask = -1;
    RefreshContextMenu(true, true);
    SendGameEvent(DRAVON_EVENT_DAYBEGIN, nullptr, false);
    if (GetDravonMainParams().m_godMode && GetRunningDravonScene() != nullptr &&
        IsInGroups(DRAVON_GROUP_DWELLER))
    {
        GameConsole::PrintMessage(0, 0, "GodMode Enabled");
        for (const char* state : {"Hungry", "Sick", "Wounded", "Depressed", "Tired"})
            WriteParameterValue(NameString(state), 0.0f);
        SolveParameterDependency(false);
    }
    m_usedDevices.Clear();
}

void DravonItemEntity::OnAfterDayBegin()
{
    const SafePointer<DravonItemEntity> alive(this);
    DravonGameEntity::OnAfterDayBegin();
    for (i32 i = 0; alive && i < m_itemActions.Size(); ++i)
    {
        if (VCDravonItemAction* action = m_itemActions[i])
            action->CallHook("OnAfterDayBegin", 0, 0);
    }
    // The copy is taken after the last hook, so what the hooks changed counts as part of the day's
    // starting values that GetParameterOnDayBegin() reports.
    if (alive)
        StoreParametersOnDayBegin();
}

// ---- Hit points, death and time ----

void DravonItemEntity::BroadcastHP(float value, float maximum)
{
    DravonGameEntity::BroadcastHP(value, maximum);
    // Written so that a NaN maximum counts as no maximum too.
    if (maximum > 0.0f)
    {
        const float woundedMax = GetParameterValue(NameString("WoundedMaxValue"));
        // The lost share of the hit points, scaled to the parameter's range: with value 25,
        // maximum 100 and "WoundedMaxValue" 4 this writes (1 - 0.25) * 4 = 3. Full hit points
        // write 0.
        WriteParameterValue(NameString("Wounded"), (1.0f - value / maximum) * woundedMax);
    }
    else
    {
        GameConsole::PrintWarningMessage(
            0, "%s: hit points broadcast with the maximum %f; \"Wounded\" left as it is", GetName().c_str(),
            static_cast<double>(maximum));
    }
    SolveParameterDependency(false);
}

void DravonItemEntity::Die(const NameString& cause, i32 value, bool flag, float amount)
{
    const SafePointer<DravonItemEntity> alive(this);
    DravonGameEntity::Die(cause, value, flag, amount);
    if (!alive)
        return;
    // Unequipping may have effects that end the item too, hence the second check before the menu
    // is refreshed.
    UnEquipAllItems();
    if (alive)
        RefreshContextMenu(false, false);
}

void DravonItemEntity::OnSkipTime(SkipTimeInfo& record)
{
    const SafePointer<DravonItemEntity> alive(this);
    DravonGameEntity::OnSkipTime(record);
    for (i32 i = 0; alive && i < m_itemActions.Size(); ++i)
    {
        VCDravonItemAction* action = m_itemActions[i];
        if (action == nullptr || !action->GetIsRunning() || !g_luaWrapper.IsOpen())
            continue;
        // The push order is the order in which the hook receives its arguments, and the 3 below
        // must match the number of pushes. They come after the checks above, so no values are left
        // on the Lua stack for an action that is skipped.
        g_luaWrapper.PushFloat(record.seconds);
        g_luaWrapper.PushInt(record.hours);
        g_luaWrapper.PushBool(record.flag);
        action->CallHook("OnSkipTime", 3, 0);
    }
}

// ---- Release and saving ----

void DravonItemEntity::Release()
{
    // Focus and comfort are given up before the base class releases the entity, while the item is
    // still whole.
    if (IsFocused())
        SetFocused(false);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->RemoveItemComfort(this);
    DravonGameEntity::Release();
}

void DravonItemEntity::OnPreSerialize(u32 mode)
{
    DravonGameEntity::OnPreSerialize(mode);
    // Taken again before serializing, so a helper moved since Init() is reflected in the bounds.
    ApplyPlacementHelperBounds();
}
