#include "app/camera/CameraSubcontrollers.h"
#include "app/camera/GameCameraContext.h"
#include "bindings/LuaConstantTable.h"
#include "bindings/cameras/CameraBindings.h"

// The values come from the camera code's own definitions, so that scripts
// and the controller cannot disagree.
namespace
{
constexpr LuaConstant kCameraConstants[] = {
    {"CAMERASUBCONTROLLER_BASE", CAMERASUBCONTROLLER_BASE},
    {"CAMERASUBCONTROLLER_RTS", CAMERASUBCONTROLLER_RTS},
    {"CAMERASUBCONTROLLER_RTSTARGET", CAMERASUBCONTROLLER_RTSTARGET},
    {"GCCF_LINEAR", GCCF_LINEAR},
    {"GCCF_HALFSINE", GCCF_HALFSINE},
    {"GCCF_INVHALFSINE", GCCF_INVHALFSINE},
    {"GCCF_SINE", GCCF_SINE},
    {"GCCF_GAMEPLAYTIME", GCCF_GAMEPLAYTIME},
    {"GCCF_SYSTEMTIME", GCCF_SYSTEMTIME},
};
} // namespace

void BindCameraConstants(LuaModuleScope& module)
{
    RegisterConstants(module, kCameraConstants);
}
