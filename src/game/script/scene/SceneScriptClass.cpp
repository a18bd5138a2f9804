#include "game/entities/DravonGameEntity.h"
#include "game/script/scene/SceneScriptClasses.h"
#include "game/script/scene/SceneScriptRows.h"
#include "game/shelter/DravonScene.h"
#include "script/binding/LuaBinder.h"

void RegisterSceneClass(LuaModuleScope& module)
{
    module.DeclareType<Vector>("Vector");
    module.DeclareType<Entity>("Entity");
    LuaClassBinding<DravonScene> scene(module, DravonScene::kRTTIClassName, "LuaBaseClass", nullptr);
    RegisterSceneQueryRows(scene);
    RegisterSceneSoundRows(scene);
    RegisterSceneStoryRows(scene);
}
