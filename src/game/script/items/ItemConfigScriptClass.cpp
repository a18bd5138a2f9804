#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/script/GameScriptVariables.h"
#include "game/script/items/ItemScriptClasses.h"
#include "script/binding/LuaBinder.h"

void RegisterItemConfigClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonItemConfig> config(module, DravonItemConfig::kRTTIClassName, "DravonConfigBase",
                                             nullptr);
    RegisterItemConfigVariables(config);
}

void RegisterItemElementConfigClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonItemElementConfig> item(module, DravonItemElementConfig::kRTTIClassName,
                                                  "RTTIPropertiesBase", nullptr);
    RegisterItemElementConfigVariables(item);
}
