#include "game/script/GameScriptPackage.h"

#include "game/items/VCDravonItemAction.h"
#include "game/movement/VCDravonWalkingLinkEvaluator.h"
#include "game/script/GameScriptConstants.h"
#include "game/script/GameScriptGlobals.h"
#include "game/script/GameScriptTypeNames.h"
#include "game/script/components/ComponentScriptClasses.h"
#include "game/script/entities/EntityScriptClasses.h"
#include "game/script/flow/FlowScriptClasses.h"
#include "game/script/items/ItemScriptClasses.h"
#include "game/script/scene/SceneScriptClasses.h"
#include "game/script/story/StoryScriptClasses.h"
#include "game/script/ui/PanelParamsScriptClasses.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

int OpenGameScriptPackage(lua_State* state)
{
    if (state == nullptr)
        return 1;
    // A fresh script host has fresh script classes: hooks that failed under
    // the last one get their chance again.
    VCDravonItemAction::ForgetFailedHooks();
    VCDravonWalkingLinkEvaluator::ForgetScriptFailures();

    // 1. The object run-time (once per state; the engine has opened it).
    OpenLuaObjectRuntime(state);
    // 2. The type names, before any class names one as its base.
    DeclareGameScriptTypeNames(state);
    // 3. The global table as the package's module, with variables.
    LuaModuleScope module(state);

    // 4. Constants, classes and the package's variables, in this order. A
    // class's first declaration fixes its script base, so every class is
    // declared here, with its base and without a collector, before the rows
    // of later classes can name it.
    RegisterGameScriptConstants(module, GameScriptConstantFamily::WalkingLinkFlag);
    RegisterGameScriptConstants(module, GameScriptConstantFamily::EntityGroup);
    RegisterGameScriptConstants(module, GameScriptConstantFamily::HostEvent);
    RegisterGameScriptConstants(module, GameScriptConstantFamily::SpecialNodeType);
    RegisterItemActionAnimationCallbackClass(module);
    RegisterGameScriptConstants(module, GameScriptConstantFamily::ActionCompletion);
    RegisterGameScriptConstants(module, GameScriptConstantFamily::StimulantKind);
    RegisterItemActionClass(module);
    RegisterGamerProfileClass(module);
    RegisterGameScriptConstants(module, GameScriptConstantFamily::DiaryFlag);

    RegisterGameEntityClass(module);
    RegisterItemEntityClass(module);
    RegisterEnemyEntityClass(module);
    RegisterFocusDataClass(module);
    RegisterGameDelegateClass(module);
    RegisterComponentClass(module);
    RegisterLocationStateInfoClass(module);
    RegisterSceneClass(module);
    RegisterSceneGlobal(module);

    RegisterSoundEntryClass(module);
    RegisterCellDescriptorClass(module);
    RegisterRoomEntityClass(module);
    RegisterTriggerEntityClasses(module);
    RegisterWalkingGraphClass(module);
    RegisterDiaryClass(module);
    RegisterDiaryGlobal(module);

    RegisterMainParamsClass(module);
    RegisterItemConfigClass(module);
    RegisterItemElementConfigClass(module);
    RegisterEmotionalInfluenceConfigClass(module);
    RegisterWalkingLinkEvaluatorClass(module);
    RegisterVisitsSystemClass(module);
    RegisterQuestModuleClasses(module);
    RegisterPanelParamsClasses(module);

    RegisterCollectionContainerClass(module);
    RegisterGameScriptConstants(module, GameScriptConstantFamily::HeritageState);
    RegisterHeritageManagerClass(module);
    RegisterHeritageManagerGlobal(module);
    RegisterReinforcementClass(module);
    RegisterGlobalStateClass(module);
    RegisterGlobalStateGlobal(module);
    RegisterFieldOfVisionClass(module);
    RegisterFieldOfVisionGlobal(module);

    // 5. The module closes with its scope.
    return 1;
}
