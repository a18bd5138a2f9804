/*
 * Exposes scene parameter blending to scripts: one function registers the flag constants, the
 * other the class rows that take them. Activation works on an entity or, through the static rows,
 * without one.
 */
#include "bindings/LuaConstantTable.h"
#include "bindings/entities/EntityBindings.h"
#include "bindings/entities/EntityKindRows.h"
#include "scene/SceneParametersEntity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaObjectRuntime.h"

// SceneParametersEntity rows: a negative time means the template's own blend
// time; the flags' time bits pick the clock the blend runs on.
void BindSceneParamSetFlagConstants(LuaModuleScope& module)
{
    // Apart from 0 the values are single bits, so they combine: override mode on gameplay time is
    // 1 + 4 = 5. Game time is 0 and therefore means that no other clock bit is set.
    static constexpr LuaConstant kConstants[] = {
        {"ACTIVATESCENEPARAMSETFLAG_BYGAMETIME", 0},
        {"ACTIVATESCENEPARAMSETFLAG_OVERRIDEMODE", 1},
        {"ACTIVATESCENEPARAMSETFLAG_KILLOVERRIDEMODEIFANY", 2},
        {"ACTIVATESCENEPARAMSETFLAG_BYGAMEPLAYTIME", 4},
        {"ACTIVATESCENEPARAMSETFLAG_BYSYSTEMTIME", 8},
        {"ACTIVATESCENEPARAMSETFLAG_RESET", 64},
    };
    RegisterConstants(module, kConstants);
}

void BindSceneParametersEntityClass(LuaModuleScope& module)
{
    using luabind::Defaults;
    LuaClassBinding<SceneParametersEntity> params(module, "SceneParametersEntity", "Entity", nullptr);
    // Called without arguments, this passes flags 0 and time -1, which selects game time and the
    // template's own blend time.
    params.Method<&SceneParametersEntity::Activate>("Activate", Defaults<i32, float>{{0, -1.0f}});
    params.Static<&SceneParametersEntity::ActivateDefaultSceneParams>("ActivateDefaultSceneParams",
                                                                      Defaults<i32, float>{{0, -1.0f}});
    params.Static<&SceneParametersEntity::DeactivateOverrideParams>("DeactivateOverrideParams");
}
