// The BaseCamera rows. The matrices are views into the camera: a script that
// keeps one reads the camera's latest matrix, not a copy.
#include "app/camera/BaseCamera.h"
#include "bindings/cameras/CameraBindings.h"
#include "script/binding/LuaBinder.h"

void BindBaseCameraClass(LuaModuleScope& module)
{
    LuaClassBinding<BaseCamera> camera(module, "BaseCamera", nullptr, nullptr);
    camera.Method<&BaseCamera::SetBackgroundColor>("SetBackgroundColor");
    camera.Method<&BaseCamera::GetViewMatrix>("GetViewMatrix");
    camera.Method<&BaseCamera::GetProjectionMatrix>("GetProjectionMatrix");
    camera.Method<&BaseCamera::GetInvViewMatrix>("GetInvViewMatrix");
    camera.Method<&BaseCamera::GetInvViewProjectionMatrix>("GetInvViewProjectionMatrix");
}
