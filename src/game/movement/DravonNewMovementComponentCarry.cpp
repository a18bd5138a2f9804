#include "game/movement/DravonNewMovementComponent.h"

#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/EntityConstants.h"

// What a character carries: one item definition per carry slot, with the
// prop entity that shows it on the body, and the animation tags that make
// the body hold it.

namespace DravonNewMovementComponentCarry
{
// The mesh node of a weapon prop its shot effect hangs on.
constexpr const char* kAimNodeName = "aim";
// The inventory change code that tells listeners the carried items changed.
constexpr i32 kCarriedItemsChanged = 1;

// The animation tag a carried definition puts on the body: its own tag, or
// its name when it has none.
const NameString& AnimationTagOf(const DravonItemElementConfig& item)
{
    return item.m_animationTag.IsEmpty() ? item.m_name : item.m_animationTag;
}

bool IsWeaponSlot(u32 slot)
{
    return slot == DravonItemElementConfig::kSlotGun || slot == DravonItemElementConfig::kSlotMeelee;
}

// `entity` itself when it is a mesh entity, else its first mesh descendant
// (depth first); null without one.
MeshEntity* FirstMeshOf(Entity* entity)
{
    if (entity == nullptr)
        return nullptr;
    if (auto* mesh = dynamic_cast<MeshEntity*>(entity))
        return mesh;
    for (i32 i = 0; i < entity->GetChildCount(); ++i)
    {
        if (MeshEntity* mesh = FirstMeshOf(entity->GetChild(i)))
            return mesh;
    }
    return nullptr;
}
} // namespace DravonNewMovementComponentCarry

void DravonNewMovementComponent::CarryItem(const DravonCarryItemRequest& request)
{
    using namespace DravonNewMovementComponentCarry;
    DravonGameEntity* entity = GetEntity();
    // An unknown name is logged by the look-up and carries nothing: the
    // slots named by the request are still emptied below.
    DravonItemElementConfig* item =
        request.itemName.IsEmpty() ? nullptr : GetDravonItemConfig().FindEntry(request.itemName);

    // A clash of types is logged by the accessor; the carrying goes on.
    if (entity != nullptr)
    {
        if (DravonCarriedItem* carried = GetCarriedItemVariable(entity->GetAIBlackboard()))
            carried->item = item;
    }
    m_lastWeaponChangeTime = GetGameplayTicks();

    MeshEntity* mesh = GetMesh();
    // One weapon at a time: a gun or a melee weapon empties both weapon
    // slots; anything else only its own.
    bool emptied[kCarrySlotCount] = {};
    if (item != nullptr && IsWeaponSlot(item->m_slot))
    {
        emptied[DravonItemElementConfig::kSlotGun] = true;
        emptied[DravonItemElementConfig::kSlotMeelee] = true;
    }
    else
    {
        const i64 slot = item != nullptr ? static_cast<i64>(item->m_slot) : static_cast<i64>(request.value);
        if (slot >= 0 && slot < kCarrySlotCount)
            emptied[slot] = true;
    }
    for (i32 slot = 0; slot < kCarrySlotCount; ++slot)
    {
        CarriedItemSlot& held = m_carriedItemSlots[slot];
        if (!emptied[slot] || held.Item == nullptr)
            continue;
        if (mesh != nullptr)
            mesh->RemoveAnimationTag(AnimationTagOf(*held.Item));
        held.Item = nullptr;
        if (Entity* prop = held.Prop.Get())
            prop->DeleteMe();
        held.Prop = nullptr;
    }

    if (item != nullptr && mesh != nullptr && item->m_slot < static_cast<u32>(kCarrySlotCount))
    {
        CarriedItemSlot& held = m_carriedItemSlots[item->m_slot];
        const NameString& tag = AnimationTagOf(*item);
        if (item->m_slot == DravonItemElementConfig::kSlotGun)
            m_carriedItemName = tag;
        held.Item = item;
        mesh->AddAnimationTag(tag);
        if (!item->m_template.IsEmpty() && !item->m_mount.IsEmpty())
        {
            // A prop still held for the slot (an item without a definition
            // there) gives way to the new one.
            if (Entity* previous = held.Prop.Get())
                previous->DeleteMe();
            Entity* prop =
                GetEntityManager().CreateEntityInGame(item->m_template.c_str(), nullptr, Matrix::ONE, 0);
            held.Prop = prop;
            if (prop != nullptr)
            {
                prop->SetParent(mesh);
                Matrix placement;
                placement.LoadComplexTransformation(item->m_mountPosition, item->m_mountRotation,
                                                    Vector(1.0f, 1.0f, 1.0f, 1.0f));
                mesh->MountEntity(prop, item->m_mount, placement);
                prop->SetLayer(mesh->GetLayer());
                if (mesh->IsHidden())
                    prop->RaiseFlag(ENTITYFLAG_HIDDEN, true);
                if (auto* propMesh = dynamic_cast<MeshEntity*>(prop))
                {
                    propMesh->TemporarySetShaderPreset(m_focused ? "Focused" : "Default", 0);
                    if (!GetDravonMainParams().m_debugDisableOutlines)
                        propMesh->SetEntityOutlineState(1);
                    propMesh->SetEntityOutlineIndex(entity != nullptr ? entity->GetOutlineIndex() : -1);
                }
            }
        }
        if (DravonItemEntity* owner = DravonItemEntity::From(entity))
            owner->GetEquipmentContainer().NotifyListeners(kCarriedItemsChanged);
    }

    // The new item shows in the pose at once when standing; any other
    // state plays its next idle without taking a running one over.
    if (m_movementState != DravonMovementState::Idle)
        m_skipIdleRestart = true;
    else
        PlayIdleAnimation(false, true);
}

void DravonNewMovementComponent::SpawnCarriedItemEffect()
{
    using namespace DravonNewMovementComponentCarry;
    Entity* gun = m_carriedItemSlots[DravonItemElementConfig::kSlotGun].Prop.Get();
    if (gun == nullptr || m_carriedItemName.IsEmpty())
        return;
    // CarriedItemName is the gun's animation tag, which need not be an item
    // name: the gun slot's own definition is the one that shoots.
    const DravonItemElementConfig* item = m_carriedItemSlots[DravonItemElementConfig::kSlotGun].Item;
    if (item == nullptr)
        item = GetDravonItemConfig().FindEntry(m_carriedItemName);
    if (item == nullptr || item->m_sfxTemplate.IsEmpty())
        return;
    Entity* effect = GetEntityManager().CreateEntityInGame(item->m_sfxTemplate.c_str(), gun, Matrix::ONE, 0);
    MeshEntity* mount = FirstMeshOf(gun);
    if (effect != nullptr && mount != nullptr)
        mount->MountEntity(effect, NameString(kAimNodeName), Matrix::ONE);
}
