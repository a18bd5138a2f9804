#include "bindings/cameras/CameraBindings.h"
#include "bindings/packages/LuaPackageOpeners.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/Quaternion.h"
#include "core/math/Vector.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

// The cameras package: the camera classes (a base before the classes that
// derive from it), the camera subcontrollers, the game's camera controller
// and the subcontroller kinds and blend flags. The math types are bound by
// the math package; they are declared here so that the rows can take them
// and hand out views of them.
void OpenCamerasPackage(LuaWrapper& host)
{
    LuaModuleScope module(host.GetState());
    module.DeclareType<Vector>("Vector");
    module.DeclareType<Quaternion>("Quaternion");
    module.DeclareType<Matrix>("Matrix");
    module.DeclareType<BoundingBox4>("BoundingBox4");

    BindBaseCameraClass(module);
    BindYawPitchCameraClass(module);
    BindTargetViewCameraClass(module);
    BindCameraSubcontrollerClass(module);
    BindRTSCameraSubcontrollerClasses(module);
    BindGameCameraControllerClass(module);
    BindCameraConstants(module);
}
