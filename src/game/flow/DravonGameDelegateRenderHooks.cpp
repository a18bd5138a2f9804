#include "game/flow/DravonGameDelegate.h"

#include "game/shelter/DravonScene.h"

void DravonGameDelegate::OnAfterSceneRender()
{
    LuaGameDelegate::OnAfterSceneRender();
    if (DravonScene* scene = GetRunningDravonScene())
    {
        scene->DrawSceneOverlays();
    }
}
