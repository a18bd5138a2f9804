/*
 * Lets scripts follow a room's collapse and mark the room as reinforced. Three rows ask the
 * component for its progress or condition and one tells it of a change; all of them forward
 * directly, and the component keeps the state.
 */
#include "game/entities/DravonComponent.h"
#include "game/script/components/ComponentScriptClasses.h"
#include "game/story/heritage/DravonReinforcementComponent.h"
#include "script/binding/LuaBinder.h"

namespace ReinforcementScriptClass
{
float GetCollapseProgressRow(DravonReinforcementComponent& self)
{
    return self.GetCollapseProgress();
}

bool IsCollapsingRow(DravonReinforcementComponent& self)
{
    return self.IsCollapsing();
}

bool CanBeReinforcedRow(DravonReinforcementComponent& self)
{
    return self.CanBeReinforced();
}

void MarkReinforcedRow(DravonReinforcementComponent& self)
{
    // CanBeReinforced is not asked on the way, so a script that depends on that answer has to
    // query it before this call.
    self.MarkReinforced();
}
} // namespace ReinforcementScriptClass

void RegisterReinforcementClass(LuaModuleScope& module)
{
    using namespace ReinforcementScriptClass;
    LuaClassBinding<DravonReinforcementComponent> reinforcement(
        module, DravonReinforcementComponent::kRTTIClassName, DravonComponent::kRTTIClassName, nullptr);
    reinforcement.Method<&GetCollapseProgressRow>("GetCollapseProgress");
    reinforcement.Method<&IsCollapsingRow>("IsCollapsing");
    reinforcement.Method<&CanBeReinforcedRow>("CanBeReinforced");
    reinforcement.Method<&MarkReinforcedRow>("MarkReinforced");
}
