/*
 * Declares the shelter's classes under their script bases and adds rows to two of them. Bases are
 * given by name, so DeclareGameScriptTypeNames has to run first. Where further rows are registered
 * through the module, an inner block ends the class's binding beforehand.
 */
#include "game/script/GameScriptShelterClasses.h"

#include "game/script/GameScriptCreation.h"
#include "game/script/GameScriptVariables.h"
#include "game/script/SceneSoundAndStoryRows.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"
#include "script/binding/LuaBinder.h"

void RegisterLocationStateInfoClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonLocationStateInfo> state(module, DravonLocationStateInfo::kRTTIClassName,
                                                   "RTTIPolyBaseClass", nullptr);
}

void RegisterSceneClass(LuaModuleScope& module)
{
    {
        LuaClassBinding<DravonScene> scene(module, DravonScene::kRTTIClassName, "LuaBaseClass", nullptr);
    }
    // Takes the module, not the binding, so `scene` has already gone out of scope here.
    RegisterSceneSoundAndStoryRows(module);
}

void RegisterSoundEntryClass(LuaModuleScope& module)
{
    {
        LuaClassBinding<DravonSoundEntry> entry(module, DravonSoundEntry::kRTTIClassName, "LuaBaseClass",
                                                nullptr);
        // Creation forms and variables need the open binding, so both stay inside the block,
        // unlike the script rows after it.
        RegisterSoundEntryCreation(entry);
        RegisterSoundEntryVariables(entry);
    }
    RegisterSoundEntryScriptRows(module);
}

void RegisterGlobalStateClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonGlobalState> state(module, DravonGlobalState::kRTTIClassName, "RTTIPropertiesBase",
                                             nullptr);
}
