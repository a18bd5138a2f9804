/*
 * Registers a collection container's settings with the reflection system, gives the container
 * modes their script names and builds the component that works from the settings. The component
 * keeps a pointer to the configuration object that reflection describes, so both share one set of
 * values.
 */
#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"

#include "game/config/EnumeratedValueProperty.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"

static const RTTIRegistration<DravonCollectionContainerComponentConfig>
    s_collectionContainerConfigRegistration;

namespace CollectionContainerConfigParts
{
// The editor's names of the modes, in value order; null-terminated.
const char* const kModeEditorNames[] = {"TO_SECURE", "COLLECTION", "TRUCK", nullptr};
} // namespace CollectionContainerConfigParts

const char* GetContainerModeName(u32 mode)
{
    static const char* const kNames[kContainerModeCount] = {
        "CONTAINER_MODE_TO_SECURE",
        "CONTAINER_MODE_COLLECTION",
        "CONTAINER_MODE_TRUCK",
    };
    return mode < kContainerModeCount ? kNames[mode] : "???";
}

void DravonCollectionContainerComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonCollectionContainerComponentConfig>& builder)
{
    using C = DravonCollectionContainerComponentConfig;
    AddEnumeratedValue(builder, "ContainerMode", &C::m_containerMode,
                       CollectionContainerConfigParts::kModeEditorNames);
    builder.Add("Initial heritages", &C::m_initialHeritages);
    builder.Add("Packing points", &C::m_packingPoints);
    builder.Add("Burning points", &C::m_burningPoints);
    builder.AddGroup("Events", 10);
    builder.Add("Activated by event groupId", &C::m_activatedByEventGroupId);
    builder.Add("Activated by event", &C::m_activatedByEvent);
    builder.Add("Destroyed by event groupId", &C::m_destroyedByEventGroupId);
    builder.Add("Destroyed by event", &C::m_destroyedByEvent);
    builder.Add("Flooding started by event groupId", &C::m_floodingStartedByEventGroupId);
    builder.Add("Flooding started by event", &C::m_floodingStartedByEvent);
    builder.Add("Flooded by event groupId", &C::m_floodedByEventGroupId);
    builder.Add("Flooded by event", &C::m_floodedByEvent);
    builder.Add("OnEmptyEventGroupID", &C::m_onEmptyEventGroupId);
    builder.Add("OnEmptyEvent", &C::m_onEmptyEvent);
}

DravonComponent* DravonCollectionContainerComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    // The component keeps this raw pointer, so the configuration must outlive it.
    return new DravonCollectionContainerComponent(this);
}
