#include "bindings/LuaConstantTable.h"
#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/RecordArguments.h"
#include "core/clock/InterpolatedFloat.h"
#include "core/math/Vector.h"
#include "scene/EntityBlender.h"
#include "scene/entities/Entity.h"
#include "script/binding/LuaBinder.h"

#include <new>

namespace
{
// "new": engine-owned, the script deletes it.
EntityBlender* New(LuaNilOr<Entity> entity)
{
    return new (std::nothrow) EntityBlender(entity.object);
}
// "new_local", the call form and "Instance": owned by the script. The result
// is a copy of this blender, which is never linked, so the copy is not
// either; a copy made from a linked blender joins the list with it.
EntityBlender Local(LuaNilOr<Entity> entity)
{
    return EntityBlender(entity.object);
}
} // namespace

void BindInterpolationConstants(LuaModuleScope& module)
{
    static constexpr LuaConstant kConstants[] = {
        {"INTERPOLATION_LINEAR", INTERPOLATION_LINEAR},
        {"INTERPOLATION_HALFSINE", INTERPOLATION_HALFSINE},
        {"INTERPOLATION_INVHALFSINE", INTERPOLATION_INVHALFSINE},
        {"INTERPOLATION_SINE", INTERPOLATION_SINE},
    };
    RegisterConstants(module, kConstants);
}

// The blender has no hide-at-zero switch of its own: no row sets one, so
// Blend never shows a hidden entity.
void BindEntityBlenderClass(LuaModuleScope& module)
{
    LuaClassBinding<EntityBlender> blender(module, "EntityBlender", nullptr,
                                           &luabind::CollectByDelete<EntityBlender>);
    blender.Static<&New>("new");
    blender.Static<&Local>("new_local");
    blender.Static<&Local>(".call");
    blender.Static<&Local>("Instance");
    blender.Destructor();
    blender.Method<&EntityBlender::Blend>("Blend");
    blender.Method<&EntityBlender::SetColorMultiplier>("SetColorMultiplier");
}
