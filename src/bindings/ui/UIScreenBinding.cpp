// The UIScreen rows. Left out: everything
// of the screen's projection that only compiled code calls.
#include "bindings/ui/UIBindings.h"
#include "scene/entities/Entity.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"
#include "script/binding/LuaObjectRuntime.h"
#include "ui/UIScreen.h"

#include <lua.hpp>

#include <limits>
#include <new>

namespace
{

// "new" and "new_local": the screen belongs to the UI either way (it is
// freed by its release on the render thread, never by the collector).
UIScreen* NewScreen()
{
    return new (std::nothrow) UIScreen();
}

Vector PhysicalScreenResolution()
{
    return UIScreen::GetPhysicalScreenResolution();
}

// EnableEntityTracking(element, entity, flags [, offset [, extra]]): the
// offset is zero when not given; the extra number has no effect; the scale
// is 1. Nothing happens without an element or an entity.
int ScreenEnableEntityTracking(lua_State* state)
{
    UIScreen* self = luabind::RequireObject<UIScreen>(state, 1, false);
    UIElement* element = luabind::Param<LuaNilOr<UIElement>>::Get(state, 2).object;
    Entity* entity = luabind::Param<LuaNilOr<Entity>>::Get(state, 3).object;
    const i32 flags = static_cast<i32>(lua_tonumber(state, 4));
    const Vector* offset = luabind::Param<LuaNilOr<Vector>>::Get(state, 5).object;
    if (element && entity)
        self->EnableEntityTracking(element, entity, flags, offset ? *offset : Vector(0.0f, 0.0f, 0.0f, 0.0f),
                                   1.0f);
    return 0;
}

void ScreenDisableEntityTracking(UIScreen& self, LuaNilOr<UIElement> element)
{
    if (element.object)
        self.DisableEntityTracking(element.object);
}

// GetElementAt(position [, persistentTap [, distance]]) -> id,
// persistentTap, distance: the id drawn last under the position (0: none);
// persistentTap keeps the value given when nothing is hit.
int ScreenGetElementAt(lua_State* state)
{
    const UIScreen* self = luabind::RequireObject<UIScreen>(state, 1, true);
    const Vector* position = luabind::Param<LuaNilOr<Vector>>::Get(state, 2).object;
    bool persistentTap = lua_toboolean(state, 3) != 0;
    float distance = std::numeric_limits<float>::max();
    const i32 id = position ? self->GetElementAt(*position, &persistentTap, &distance) : 0;
    lua_pushnumber(state, static_cast<lua_Number>(id));
    lua_pushboolean(state, persistentTap ? 1 : 0);
    lua_pushnumber(state, static_cast<lua_Number>(distance));
    return 3;
}

UIElement* ScreenElementAtScreenPosition(const UIScreen& self, const Vector& position)
{
    return self.GetElementAtScreenPosition(position);
}

// The simulated taps: a missing element presses nothing but the screen's
// own handlers still hear of a held tap.
bool ScreenSimulateTapBegin(UIScreen& self, LuaNilOr<UIElement> element)
{
    return self.SimulateTapBegin(element.object);
}

bool ScreenSimulateTapEnd(UIScreen& self, LuaNilOr<UIElement> element)
{
    return self.SimulateTapEnd(element.object);
}

void ScreenSimulateClick(UIScreen& self, LuaNilOr<UIElement> element)
{
    self.SimulateClick(element.object);
}
} // namespace

void BindUIScreenClasses(LuaModuleScope& module)
{
    LuaClassBinding<UIScreen> screen(module, "UIScreen", "UIElement", nullptr);
    screen.Static<&NewScreen>("new");
    screen.Static<&NewScreen>("new_local");
    screen.Static<&PhysicalScreenResolution>("GetPhysicalScreenResolution");
    screen.Method<&UIScreen::SetBlocksSceneRendering>("SetBlocksSceneRendering");
    screen.Method<&UIScreen::SetProcessesInput>("SetProcessesInput");
    screen.Method<&UIScreen::SetBlendingWhenUsedAsLoadingScreen>("SetBlendingWhenUsedAsLoadingScreen");
    screen.NamedRawFunction("EnableEntityTracking", &ScreenEnableEntityTracking);
    screen.Method<&ScreenDisableEntityTracking>("DisableEntityTracking");
    screen.Method<&UIScreen::GetPointedElementId>("GetPointedElementId");
    screen.NamedRawFunction("GetElementAt", &ScreenGetElementAt);
    screen.Method<&ScreenElementAtScreenPosition>("GetElementAtScreenPosition");
    screen.Method<&ScreenSimulateTapBegin>("SimulateTapBegin");
    screen.Method<&ScreenSimulateTapEnd>("SimulateTapEnd");
    screen.Method<&ScreenSimulateClick>("SimulateClick");
}
