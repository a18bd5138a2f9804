#include "bindings/LuaPackages.h"
#include "bindings/packages/LuaPackageOpeners.h"

// The cameras package, least form: the camera classes with their bases. The
// rows and constants come with the camera bindings.

namespace
{
const LuaClassDeclaration kClasses[] = {
    {"BaseCamera", nullptr},
    {"YawPitchCamera", "BaseCamera"},
    {"TargetViewCamera", "YawPitchCamera"},
    {"VCBaseCameraSubcontroller", nullptr},
    {"VCRTSCameraSubcontroller", "VCBaseCameraSubcontroller"},
    {"GameCameraController", nullptr},
};
} // namespace

void OpenCamerasPackage(LuaWrapper& host)
{
    DeclareLuaClasses(host, kClasses);
}
