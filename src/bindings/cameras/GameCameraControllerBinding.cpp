// The GameCameraController rows. Scripts reach the game's controller through
// gGame:GetCameraController(); the position and the matrices come back as
// views into the controller's camera.
#include "app/camera/GameCameraController.h"
#include "bindings/cameras/CameraBindings.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"
#include "script/binding/LuaObjectRuntime.h"

#include <lua.hpp>

namespace
{
// DeleteSubcontroller(sub) -> boolean. The controller destroys the
// subcontroller; its script value is released here as well, so a script
// still holding it gets an error on the next use whether or not the engine
// has a release hook installed. The class name and the address are read
// before the object is gone; releasing only uses them as keys.
int DeleteSubcontroller(lua_State* state)
{
    GameCameraController* self = luabind::RequireObject<GameCameraController>(state, 1, false);
    VCBaseCameraSubcontroller* sub =
        luabind::Param<LuaNilOr<VCBaseCameraSubcontroller>>::Get(state, 2).object;
    const char* className = sub ? sub->GetLuaClassName() : nullptr;
    void* address = sub ? luabind::ToAddress(sub) : nullptr;
    const bool deleted = self->DeleteSubcontroller(sub);
    if (deleted)
        ReleaseLuaObject(state, address, className);
    lua_pushboolean(state, deleted ? 1 : 0);
    return 1;
}

// Nil selects nothing (the controller ignores subcontrollers it does not
// hold and answers true).
bool SetCurrentSubcontroller(GameCameraController& self, LuaNilOr<VCBaseCameraSubcontroller> sub, float time,
                             i32 flags)
{
    return self.SetCurrentSubcontroller(sub.object, time, flags);
}
} // namespace

void BindGameCameraControllerClass(LuaModuleScope& module)
{
    LuaClassBinding<GameCameraController> controller(module, "GameCameraController", nullptr, nullptr);
    // The new subcontroller under the class it reports; nil for an unknown kind.
    controller.Method<&GameCameraController::AddNewSubcontroller>("AddNewSubcontroller");
    controller.NamedRawFunction("DeleteSubcontroller", &DeleteSubcontroller);
    controller.Method<&SetCurrentSubcontroller>("SetCurrentSubcontroller");
    controller.Method<&GameCameraController::GetCameraPosition>("GetCameraPosition");
    controller.Method<&GameCameraController::GetCameraViewMatrix>("GetCameraViewMatrix");
    controller.Method<&GameCameraController::GetCameraProjectionMatrix>("GetCameraProjectionMatrix");
    controller.Method<&GameCameraController::GetCameraInvViewMatrix>("GetCameraInvViewMatrix");
    controller.Method<&GameCameraController::GetCameraInvViewProjectionMatrix>(
        "GetCameraInvViewProjectionMatrix");
    controller.Method<&GameCameraController::IsPointInsideFrustum>("IsPointInsideFrustum");
    controller.Method<&GameCameraController::StartCameraShakeEffect>("StartCameraShakeEffect");
    controller.Method<&GameCameraController::ResetCameraShakeEffect>("ResetCameraShakeEffect");
    controller.Method<&GameCameraController::SetClipPlanes>("SetClipPlanes");
    controller.Method<&GameCameraController::SetSoundListenerAltitude>("SetSoundListenerAltitude");
    controller.Method<&GameCameraController::GetSoundListenerAltitude>("GetSoundListenerAltitude");
}
