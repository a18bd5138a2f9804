// The string manager's row and the description records it answers with.
// Scripts only read descriptions: the records belong to the manager's
// string tree (or its compact collection) and live as long as it does.
#include "bindings/core/CoreBindings.h"
#include "localization/StringManager.h"
#include "localization/tree/GameStringDescription.h"
#include "script/binding/LuaBinder.h"

namespace
{
u32 GetSpeaker(const GameStringDescription& description)
{
    return description.Speaker;
}

// Nil for a key without a description. Pushed as a GameStringDescription
// rather than its read-only view, which is safe only while no row changes a
// description.
GameStringDescription* GetStringDescription(StringManager& manager, const char* key)
{
    return const_cast<GameStringDescription*>(manager.GetStringDescription(key));
}
} // namespace

void BindGameStringDescriptionClass(LuaModuleScope& module)
{
    LuaClassBinding<GameStringDescription> description(module, "GameStringDescription", "RTTIPropertiesBase",
                                                       nullptr);
    description.Method<&GetSpeaker>("GetSpeaker");
}

void BindStringManagerClass(LuaModuleScope& module)
{
    LuaClassBinding<StringManager> manager(module, "StringManager", nullptr, nullptr);
    manager.Method<&GetStringDescription>("GetStringDescription");
}
