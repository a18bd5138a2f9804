#pragma once
#include "core/containers/Dynarray.h"
#include "game/items/equipment/DravonItemEntityEquipmentEntry.h"
#include "scene/templates/CompoundTemplate.h"

// The template of loot markers (kind 775, a compound kind): a compound
// template with the list of items its markers leave. When a location is
// set up for the first time the running scene turns every marker into
// these items inside an item entity, and at every set-up it deletes the
// markers (DravonScene). Loaded and owned by the template manager. Main
// thread, except loading (see CompoundTemplate).
class DravonScavengableItemTemplate : public RTTIReflected<DravonScavengableItemTemplate, CompoundTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScavengableItemTemplate";
    static void RegisterRTTI(RTTIClassBuilder<DravonScavengableItemTemplate>& builder);

    DravonScavengableItemTemplate();
    ~DravonScavengableItemTemplate() override = default;
    DravonScavengableItemTemplate(const DravonScavengableItemTemplate&) = delete;
    DravonScavengableItemTemplate& operator=(const DravonScavengableItemTemplate&) = delete;

    // The scavengable item template behind `entityTemplate` (any class
    // derived from this one); null when it is none.
    static const DravonScavengableItemTemplate* Of(const EntityTemplate* entityTemplate);

    // Empties "Equipment" first, so that loading replaces it.
    void OnPreDeserialize(u32 mode) override;
    const char* GetTemplateClassName() const override { return kRTTIClassName; }
    // A new DravonScavengableItemEntity, without parts.
    Entity* CreateEntity() override;
    const char* GetEntityClassName() const override { return "DravonScavengableItemEntity"; }

    // "Equipment": the items a marker leaves, in order; an entry with a
    // "Class" stands for one definition of that class drawn for the whole
    // "Count".
    DynarraySafe<DravonItemEntityEquipmentEntry>& GetEquipment() { return m_equipment; }
    const DynarraySafe<DravonItemEntityEquipmentEntry>& GetEquipment() const { return m_equipment; }

private:
    DynarraySafe<DravonItemEntityEquipmentEntry> m_equipment;
};
