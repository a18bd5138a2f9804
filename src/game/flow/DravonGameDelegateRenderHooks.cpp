#include "game/flow/DravonGameDelegate.h"

#include "game/movement/DravonFieldOfVision.h"
#include "game/shelter/DravonScene.h"

void DravonGameDelegate::OnAfterSceneRender()
{
    LuaGameDelegate::OnAfterSceneRender();
    GetDravonFieldOfVision().Update();
    if (DravonScene* scene = GetRunningDravonScene())
    {
        scene->DrawSceneOverlays();
    }
}

// ---- Field of vision: device resets ----

void DravonGameDelegate::BeforeDeviceReset()
{
    LuaGameDelegate::BeforeDeviceReset();
    DravonFieldOfVision& vision = GetDravonFieldOfVision();
    vision.ReleaseRenderResources();
    vision.ReleaseAreaMesh();
}

void DravonGameDelegate::AfterDeviceReset()
{
    LuaGameDelegate::AfterDeviceReset();
    // What the reset released is made again, or the picture would lose its
    // darkening until the next scene.
    DravonFieldOfVision& vision = GetDravonFieldOfVision();
    vision.InitRenderResources();
    vision.SubmitVisibilityAreas();
}
