// The YawPitchCamera rows (degrees; the camera wraps and clamps).
#include "app/camera/TargetViewCamera.h"
#include "bindings/cameras/CameraBindings.h"
#include "script/binding/LuaBinder.h"

void BindYawPitchCameraClass(LuaModuleScope& module)
{
    LuaClassBinding<YawPitchCamera> camera(module, "YawPitchCamera", "BaseCamera", nullptr);
    camera.Method<&YawPitchCamera::RotateLocal>("RotateLocal");
    camera.Method<&YawPitchCamera::SetYawPitch>("SetYawPitch");
}
