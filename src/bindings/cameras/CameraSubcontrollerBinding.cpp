// The VCBaseCameraSubcontroller rows. Position, rotation and the two
// offsets come back as views that follow the subcontroller.
#include "app/camera/CameraSubcontrollers.h"
#include "bindings/cameras/CameraBindings.h"
#include "script/binding/LuaBinder.h"

namespace
{
// Angles in degrees: Z acts first, then X, then Y.
void SetRotationFromAngles(VCBaseCameraSubcontroller& self, float x, float z, float y)
{
    self.SetRotation(x, z, y);
}

void SetRotationCopy(VCBaseCameraSubcontroller& self, const Quaternion& rotation)
{
    self.SetRotation(rotation);
}
} // namespace

void BindCameraSubcontrollerClass(LuaModuleScope& module)
{
    LuaClassBinding<VCBaseCameraSubcontroller> sub(module, "VCBaseCameraSubcontroller", nullptr, nullptr);
    sub.Method<&VCBaseCameraSubcontroller::SetPosition>("SetPosition");
    sub.Method<&VCBaseCameraSubcontroller::GetPosition>("GetPosition");
    // A single Quaternion is tried first; anything else (three numbers, or a
    // Quaternion with more after it) takes the angle form.
    sub.Method<&SetRotationFromAngles>("SetRotation");
    sub.Method<&SetRotationCopy>("SetRotation");
    sub.Method<&VCBaseCameraSubcontroller::GetRotation>("GetRotation");
    sub.Method<&VCBaseCameraSubcontroller::SetFOV>("SetFOV");
    sub.Method<&VCBaseCameraSubcontroller::GetFOV>("GetFOV");
    sub.Method<&VCBaseCameraSubcontroller::SetShakeFactor>("SetShakeFactor");
    sub.Method<&VCBaseCameraSubcontroller::GetShakeFactor>("GetShakeFactor");
    sub.Method<&VCBaseCameraSubcontroller::SetGlobalOffset>("SetGlobalOffset");
    sub.Method<&VCBaseCameraSubcontroller::GetGlobalOffset>("GetGlobalOffset");
    sub.Method<&VCBaseCameraSubcontroller::SetProjectionOffset>("SetProjectionOffset");
    sub.Method<&VCBaseCameraSubcontroller::GetProjectionOffset>("GetProjectionOffset");
}
