#include "game/movement/DravonFieldOfVision.h"
#include "game/script/story/StoryScriptClasses.h"
#include "script/binding/LuaBinder.h"

namespace FieldOfVisionScriptClass
{
// The field of vision's rows; both flags are optional and false, so Enable()
// switches the vision off.
void EnableVisionRow(DravonFieldOfVision& self, bool enable, bool secondFlag)
{
    self.Enable(enable, secondFlag);
}

bool IsVisionEnabledRow(DravonFieldOfVision& self)
{
    return self.IsEnabled();
}
} // namespace FieldOfVisionScriptClass

void RegisterFieldOfVisionClass(LuaModuleScope& module)
{
    using namespace FieldOfVisionScriptClass;
    // The frame's work and the line tests stay with the game.
    LuaClassBinding<DravonFieldOfVision> vision(module, DravonFieldOfVision::kScriptClassName, nullptr,
                                                nullptr);
    vision.Method<&EnableVisionRow>("Enable", luabind::Defaults<bool, bool>{{false, false}});
    vision.Method<&IsVisionEnabledRow>("IsEnabled");
}
