#include "game/script/ui/PanelParamsScriptClasses.h"

#include "game/script/GameScriptVariables.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "script/binding/LuaBinder.h"

void RegisterPanelParamsClasses(LuaModuleScope& module)
{
    {
        LuaClassBinding<DravonUIPanelParams> params(module, "DravonUIPanelParams", nullptr, nullptr);
    }
    {
        LuaClassBinding<DravonUIPanelRadioParams> radio(module, "DravonUIPanelRadioParams",
                                                        "DravonUIPanelParams", nullptr);
        RegisterRadioParamsVariables(radio);
    }
    {
        LuaClassBinding<DravonUIPanelBroadcastRadioParams> broadcast(
            module, "DravonUIPanelBroadcastRadioParams", "DravonUIPanelParams", nullptr);
        RegisterBroadcastRadioParamsVariables(broadcast);
    }
    {
        LuaClassBinding<DravonUIPanelHeritageManagerParams> heritage(
            module, "DravonUIPanelHeritageManagerParams", "DravonUIPanelParams", nullptr);
        RegisterHeritageManagerParamsVariables(heritage);
    }
    LuaClassBinding<DravonUIMessageBoxParams> box(module, "DravonUIMessageBoxParams", "DravonUIPanelParams",
                                                  nullptr);
    RegisterMessageBoxParamsVariables(box);
}
