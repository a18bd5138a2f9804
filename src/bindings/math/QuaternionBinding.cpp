// The Quaternion rows: each forwards to the engine's Quaternion operation
// of the same name (Hamilton products, angles in degrees). Scripts see no
// components, only these rows and the two constants.
#include "bindings/LuaConstantTable.h"
#include "bindings/math/MathBindings.h"
#include "core/math/Matrix.h"
#include "core/math/VectorConstants.h"
#include "script/binding/LuaBinder.h"

namespace
{
// Named apart: the other classes' rows have helpers of the same names.
namespace quaternion_rows
{
// Script-owned values; the no-argument form starts as the identity.
Quaternion Instance()
{
    return kQuaternionIdentity;
}
Quaternion InstanceOf4(float x, float y, float z, float w)
{
    return Quaternion(x, y, z, w);
}
Quaternion InstanceCopy(const Quaternion& q)
{
    return q;
}

void Mul(Quaternion& self, const Quaternion& q)
{
    self.Mul(q);
}
void MulOf(Quaternion& self, const Quaternion& a, const Quaternion& b)
{
    self.Mul(a, b);
}
} // namespace quaternion_rows
} // namespace

void BindQuaternionClass(LuaModuleScope& module)
{
    using namespace quaternion_rows;
    LuaClassBinding<Quaternion> quaternion(module, "Quaternion", nullptr,
                                           &luabind::CollectByDelete<Quaternion>);
    // Overloads are registered in reverse of the order they are tried in.
    quaternion.Static<&Instance>("Instance");
    quaternion.Static<&InstanceOf4>("Instance");
    quaternion.Static<&InstanceCopy>("Instance");
    quaternion.Method<&Quaternion::SetAxisAlpha>("SetAxisAlpha");
    quaternion.Method<&Quaternion::LoadMatrix>("LoadMatrix");
    quaternion.Method<&Quaternion::LoadXRotation>("LoadXRotation");
    quaternion.Method<&Quaternion::LoadYRotation>("LoadYRotation");
    quaternion.Method<&Quaternion::LoadZRotation>("LoadZRotation");
    quaternion.Method<&Mul>("Mul");
    quaternion.Method<&MulOf>("Mul");
    quaternion.Method<&Quaternion::Slerp>("Slerp");
    quaternion.Method<&Quaternion::Conjugate>("Conjugate");

    RegisterConstantView(module.GetState(), "ZERO", &kQuaternionIdentity);
    RegisterConstantView(module.GetState(), "MAX", &kQuaternionMax);
}
