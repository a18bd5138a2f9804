#include "bindings/math/MathBindings.h"
#include "bindings/packages/LuaPackageOpeners.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/OBBox4.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

// The math package: the engine's five value types, created by scripts with
// Instance and collected by them, each class without a base. Their types
// are declared first, so that rows of one class can name the others.
void OpenMathPackage(LuaWrapper& host)
{
    LuaModuleScope module(host.GetState());
    module.DeclareType<Quaternion>("Quaternion");
    module.DeclareType<Vector>("Vector");
    module.DeclareType<BoundingBox4>("BoundingBox4");
    module.DeclareType<OBBox4>("OBBox4");
    module.DeclareType<Matrix>("Matrix");
    BindVectorClass(module);
    BindMatrixClass(module);
    BindQuaternionClass(module);
    BindBoundingBox4Class(module);
    BindOBBox4Class(module);
}
