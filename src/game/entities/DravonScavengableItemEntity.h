#pragma once
#include "scene/CompoundEntity.h"

// A loot marker of a location: a compound entity whose template lists the
// items it stands for. It lives only from the loading of its location to
// the end of the location's set-up, where the running scene turns it into
// items (on the first set-up) and deletes it (DravonScene). Main thread.
class DravonScavengableItemEntity : public RTTIReflected<DravonScavengableItemEntity, CompoundEntity>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScavengableItemEntity";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonScavengableItemEntity>&) {}

    DravonScavengableItemEntity() = default;
    ~DravonScavengableItemEntity() override = default;
    DravonScavengableItemEntity(const DravonScavengableItemEntity&) = delete;
    DravonScavengableItemEntity& operator=(const DravonScavengableItemEntity&) = delete;

    // The marker behind `entity` (any class derived from this one); null
    // when it is none.
    static DravonScavengableItemEntity* From(Entity* entity);
};
