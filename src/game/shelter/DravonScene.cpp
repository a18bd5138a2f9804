#include "game/shelter/DravonScene.h"

#include "game/flow/GameSystemCallLog.h"

#include <memory>

namespace
{
std::unique_ptr<DravonScene> g_runningScene;
} // namespace

DravonScene& DravonScene::StartNew()
{
    RecordGameSystemCall("DravonScene::Create");
    g_runningScene = std::make_unique<DravonScene>();
    return *g_runningScene;
}

DravonScene* GetRunningDravonScene()
{
    return g_runningScene.get();
}
