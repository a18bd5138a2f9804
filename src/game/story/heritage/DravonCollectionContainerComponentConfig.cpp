#include "game/story/heritage/DravonCollectionContainerComponentConfig.h"

#include "game/story/heritage/DravonCollectionContainerComponent.h"

static const RTTIRegistration<DravonCollectionContainerComponentConfig> s_collectionContainerConfigRegistration;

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
    (void)builder;
}

DravonComponent* DravonCollectionContainerComponentConfig::CreateComponent(i32)
{
    return new DravonCollectionContainerComponent(this);
}
