// The VCRTSCameraSubcontroller rows. Optional object arguments (the
// direction of GoToPosition, the box of ApplyAcceleration) take nil for
// none; any other value that is not one is the script's error.
#include "app/camera/CameraSubcontrollers.h"
#include "bindings/cameras/CameraBindings.h"
#include "core/math/BoundingBox4.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"

namespace
{
void GoToPosition(VCRTSCameraSubcontroller& self, const Vector& target, float distance,
                  LuaNilOr<const Vector> direction)
{
    self.GoToPosition(target, distance, direction.object);
}

void ApplyAcceleration(VCRTSCameraSubcontroller& self, const Vector& acceleration,
                       LuaNilOr<const BoundingBox4> box)
{
    if (box.object)
        self.ApplyAcceleration(acceleration, &box.object->min, &box.object->max);
    else
        self.ApplyAcceleration(acceleration, nullptr, nullptr);
}
} // namespace

void BindRTSCameraSubcontrollerClasses(LuaModuleScope& module)
{
    {
        LuaClassBinding<VCRTSCameraSubcontroller> rts(module, "VCRTSCameraSubcontroller",
                                                      "VCBaseCameraSubcontroller", nullptr);
        rts.Method<&VCRTSCameraSubcontroller::SetAcceleration>("SetAcceleration");
        rts.Method<&VCRTSCameraSubcontroller::SetBreaking>("SetBreaking");
        rts.Method<&VCRTSCameraSubcontroller::SetMaxVelocity>("SetMaxVelocity");
        rts.Method<&GoToPosition>("GoToPosition");
        // Virtual: the target kind drives with its own exponential state.
        rts.Method<&VCRTSCameraSubcontroller::GoToPositionLerp>("GoToPositionLerp",
                                                                luabind::Defaults<float>{{1000.0f}});
        rts.Method<&VCRTSCameraSubcontroller::GoToPositionTimeLerp>("GoToPositionTimeLerp",
                                                                    luabind::Defaults<i32>{{GCCF_SINE}});
        rts.Method<&ApplyAcceleration>("ApplyAcceleration");
        rts.Method<&VCRTSCameraSubcontroller::SetCorrectForTimeMultiplier>("SetCorrectForTimeMultiplier");
        rts.Method<&VCRTSCameraSubcontroller::StopPositionDrive>("StopPositionDrive");
    }
    // The target kind reports its own class name; without a class of that
    // name a push would give nil, and the subcontroller the controller just
    // made (and still owns) could be neither steered, selected nor deleted.
    // It has no rows of its own.
    LuaClassBinding<VCRTSTargetCameraSubcontroller> target(module, "VCRTSTargetCameraSubcontroller",
                                                           "VCRTSCameraSubcontroller", nullptr);
}
