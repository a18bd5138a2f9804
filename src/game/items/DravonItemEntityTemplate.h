#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "game/entities/DravonGameEntityTemplate.h"
#include "game/items/DravonItemEntityRecords.h"
#include "game/items/equipment/DravonItemEntityEquipmentEntry.h"

// The template of item entities (kind 771, below the game entity kind 769):
// everything the player or the characters use (devices, containers, story
// items) and the characters themselves. On top of the game entity template
// it gives the starting equipment and inventory size, the scripted action
// tree, the parameter values written at the first set-up and the factors
// worked devices apply to its characters.
//
// Class version 2 added "ForcedParameters" and "WorkerMultipliers"; an
// older file reads with both empty. Main thread, except loading.
class DravonItemEntityTemplate : public RTTIReflected<DravonItemEntityTemplate, DravonGameEntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemEntityTemplate";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonItemEntityTemplate>& builder);
    // The keys a writer of class `version` stored, in registration order.
    static void RegisterKeys(RTTIClassBuilder<DravonItemEntityTemplate>& builder, u32 version);

    // An item entity template is of the item entity kind (771) also when
    // made in code, not only when read from a file.
    DravonItemEntityTemplate();
    ~DravonItemEntityTemplate() override = default;

    // The item entity template behind `entityTemplate` (any kind derived
    // from it); null when it is none.
    static DravonItemEntityTemplate* Of(EntityTemplate* entityTemplate);
    static const DravonItemEntityTemplate* Of(const EntityTemplate* entityTemplate);

    // Empties the lists first, so that loading replaces them.
    void OnPreDeserialize(u32 mode) override;
    // The game entity template's requests; then the action tree's template,
    // when named, is queued for loading, so that it is in memory when the
    // entities make their trees. Queued, not waited for: this runs while
    // templates load, where waiting on another load could stall the loader.
    void RequestDependencies() override;
    const char* GetTemplateClassName() const override { return kRTTIClassName; }
    // A new DravonItemEntity, without parts.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "DravonItemEntity"; }

    bool m_climbable = false;
    bool m_collidesWithConstruction = false;
    bool m_enableRelocation = false;
    DynarraySafe<DravonItemEntityEquipmentEntry> m_equipment;
    Vector m_soundPositionOffset;
    // The slot count of the entity's own inventory; -1 for unlimited.
    i32 m_inventorySlots = -1;
    // The share of a searched container's stacks a receiver other than a
    // dweller takes.
    float m_lootFractureOnScavenge = 0.5f;
    NameString m_itemActionBTreeTemplate;
    NameString m_itemActionBTreeName;
    bool m_reservableItemActionBTree = true;
    DynarraySafe<DravonItemEntityForcedParameterValueEntry> m_forcedParameters;
    DynarraySafe<DravonItemWorkerModifierMultiplierEntry> m_workerMultipliers;
};
