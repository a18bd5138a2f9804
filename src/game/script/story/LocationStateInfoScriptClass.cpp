#include "game/config/DravonQuestModule.h"
#include "game/script/GameScriptNameResult.h"
#include "game/script/story/StoryScriptClasses.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "script/binding/LuaBinder.h"

namespace LocationStateInfoScriptClass
{
// A quest module a row answers: pushed under its own module class when
// the package binds it (a thief module as "DravonQuestModuleThief", so its
// rows can be called on it), else as "DravonQuestModule"; nil for none.
struct QuestModuleResult
{
    DravonQuestModule* module = nullptr;
};
} // namespace LocationStateInfoScriptClass

namespace luabind
{
template <> struct Result<LocationStateInfoScriptClass::QuestModuleResult>
{
    static int Push(lua_State* state, const LocationStateInfoScriptClass::QuestModuleResult& value, int)
    {
        DravonQuestModule* module = value.module;
        if (module == nullptr)
        {
            lua_pushnil(state);
            return 1;
        }
        if (auto* thief = dynamic_cast<DravonQuestModuleThief*>(module))
        {
            if (PushLuaObject(state, ToAddress(thief), DravonQuestModuleThief::kRTTIClassName))
                return 1;
            lua_pop(state, 1);
        }
        PushLuaObject(state, ToAddress(module), DravonQuestModule::kRTTIClassName);
        return 1;
    }
};
} // namespace luabind

namespace LocationStateInfoScriptClass
{
// The current version's set-up name; nil without a version or without a
// set-up name.
const char* GetInitialSetupNameRow(DravonLocationStateInfo& self)
{
    const char* name = self.GetInitialSetupName();
    return name != nullptr && *name != '\0' ? name : nullptr;
}

ScriptNameText GetLocationVersionNameRow(DravonLocationStateInfo& self)
{
    return ScriptNameText{self.GetLocationVersionName()};
}

// The new module's index, or -1 (logged by the state) for a name that is
// no module class.
i32 AddQuestModuleRow(DravonLocationStateInfo& self, const char* className)
{
    return self.AddQuestModule(className);
}

// Nil below 0 and from the module count on.
QuestModuleResult GetQuestModuleByIndexRow(DravonLocationStateInfo& self, i32 index)
{
    return QuestModuleResult{self.GetQuestModuleByIndex(index)};
}
} // namespace LocationStateInfoScriptClass

void RegisterLocationStateInfoClass(LuaModuleScope& module)
{
    using namespace LocationStateInfoScriptClass;
    LuaClassBinding<DravonLocationStateInfo> state(module, DravonLocationStateInfo::kRTTIClassName,
                                                   "RTTIPolyBaseClass", nullptr);
    state.Method<&GetInitialSetupNameRow>("GetInitialSetupName");
    state.Method<&GetLocationVersionNameRow>("GetLocationVersionName");
    state.Method<&AddQuestModuleRow>("AddQuestModule");
    state.Method<&GetQuestModuleByIndexRow>("GetQuestModuleByIndex");
}
