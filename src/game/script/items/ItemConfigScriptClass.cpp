#include "core/names/NameString.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/script/GameScriptVariables.h"
#include "game/script/items/ItemScriptClasses.h"
#include "script/binding/LuaBinder.h"

namespace ItemConfigScriptClass
{
// The item definition of that name, or nil after the configuration's
// "Equipment element with name: %s not found :<".
DravonItemElementConfig* GetEntryWithNameRow(DravonItemConfig& self, const char* name)
{
    return self.GetEntryWithName(name);
}

// The definition of the placed shelter item `name` (its template's name),
// or nil without a word: most templates are no items.
DravonItemElementConfig* GetShelterItemConfigWithNameRow(DravonItemConfig& self, const char* name)
{
    return self.GetShelterItemConfigWithName(NameString(name));
}
} // namespace ItemConfigScriptClass

void RegisterItemConfigClass(LuaModuleScope& module)
{
    using namespace ItemConfigScriptClass;
    LuaClassBinding<DravonItemConfig> config(module, DravonItemConfig::kRTTIClassName, "DravonConfigBase",
                                             nullptr);
    RegisterItemConfigVariables(config);
    config.Method<&GetEntryWithNameRow>("GetEntryWithName");
    config.Method<&GetShelterItemConfigWithNameRow>("GetShelterItemConfigWithName");
}

void RegisterItemElementConfigClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonItemElementConfig> item(module, DravonItemElementConfig::kRTTIClassName,
                                                  "RTTIPropertiesBase", nullptr);
    RegisterItemElementConfigVariables(item);
}
