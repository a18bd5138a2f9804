// The container's scene operations: capture, restore and layer variants.
#include "game/shelter/DravonGameStateEntityContainer.h"

#include "game/flow/GameSystemCallLog.h"

void DravonGameStateEntityContainer::CaptureScene()
{
    RecordGameSystemCall("DravonGameStateEntityContainer::CaptureScene");
}

void DravonGameStateEntityContainer::RestoreToScene()
{
    RecordGameSystemCall("DravonGameStateEntityContainer::RestoreToScene");
}

void DravonGameStateEntityContainer::ApplySceneStateVariant(bool selectSetupLayers)
{
    (void)selectSetupLayers;
    RecordGameSystemCall("DravonGameStateEntityContainer::ApplySceneStateVariant");
}

EntityLayerGroup* DravonGameStateEntityContainer::CollectSetupLayers(const NameString& parentGroupName,
                                                                     const DynarraySafe<NameString>& layerGroupNames,
                                                                     DynarraySafe<EntityLayerGroup*>& selected)
{
    (void)parentGroupName;
    (void)layerGroupNames;
    (void)selected;
    return nullptr;
}
