// The Matrix rows: each forwards to the engine's Matrix operation of the
// same name (row vectors; Mul (a, b) applies b first, then a; angles in
// degrees).
#include "bindings/LuaConstantTable.h"
#include "bindings/math/MathBindings.h"
#include "core/log/GameConsole.h"
#include "core/math/Matrix.h"
#include "core/math/VectorConstants.h"
#include "script/binding/LuaBinder.h"

namespace
{
// Named apart: the other classes' rows have helpers of the same names.
namespace matrix_rows
{
// Script-owned values; the no-argument form starts at zero.
Matrix Instance()
{
    // The return copies the shared constant, so changes to the new matrix leave Matrix::ZERO
    // alone.
    return Matrix::ZERO;
}
Matrix InstanceOfRows(const Vector& r0, const Vector& r1, const Vector& r2, const Vector& r3)
{
    Matrix m;
    // Set supplies all four rows, so nothing in the result depends on how m was constructed.
    m.Set(r0, r1, r2, r3);
    return m;
}
Matrix InstanceCopy(const Matrix& m)
{
    return m;
}

void SetCopy(Matrix& self, const Matrix& m)
{
    self.Copy(m);
}
void MulOf(Matrix& self, const Matrix& a, const Matrix& b)
{
    // Self is the destination and both factors come in as const. With b a scale and a a
    // translation, the result scales first and then moves.
    self.Mul(a, b);
}
void Mul(Matrix& self, const Matrix& a)
{
    self.Mul(a);
}
void Transpose(Matrix& self)
{
    // Works in place, whereas the overload with an argument reads m and writes the result to self.
    // The Inverse pair follows the same pattern.
    self.Transpose();
}
void TransposeOf(Matrix& self, const Matrix& m)
{
    self.Transpose(m);
}
void Inverse(Matrix& self)
{
    self.Inverse();
}
void InverseOf(Matrix& self, const Matrix& m)
{
    self.Inverse(m);
}
void LoadTranslation(Matrix& self, const Vector& t)
{
    self.LoadTranslation(t);
}
void LoadTranslation3(Matrix& self, float x, float y, float z)
{
    self.LoadTranslation(x, y, z);
}
void LoadScale(Matrix& self, const Vector& s)
{
    self.LoadScale(s);
}
void LoadScale3(Matrix& self, float x, float y, float z)
{
    // The fourth component is fixed at 1, so LoadScale3(2, 3, 4) hands the engine (2, 3, 4, 1).
    // The vector form passes on whatever w the script's vector holds.
    self.LoadScale(Vector(x, y, z, 1.0f));
}
void LoadQuaternion(Matrix& self, const Quaternion& q)
{
    // The engine's operation also takes a translation; passing zero leaves a pure rotation.
    // Scripts that want both use LoadQuaternionAndTranslation.
    self.LoadQuaternion(q, kVectorZero4);
}
} // namespace matrix_rows
} // namespace

void BindMatrixClass(LuaModuleScope& module)
{
    using namespace matrix_rows;
    // Matrices returned by Instance are script-owned, and the collector deletes them.
    LuaClassBinding<Matrix> matrix(module, "Matrix", nullptr, &luabind::CollectByDelete<Matrix>);
    const luabind::Defaults<u8, u8> logDefaults{{kLogInfo, kChannelScriptConsole}};

    // Scripts reach the matrix's rows under the name "v", not under the C++ member's name.
    matrix.Array<&Matrix::rows>("v");
    // Overloads are registered in reverse of the order they are tried in.
    matrix.Static<&Instance>("Instance");
    // A source matrix is tried first, then four row vectors, then no arguments.
    matrix.Static<&InstanceOfRows>("Instance");
    matrix.Static<&InstanceCopy>("Instance");
    matrix.Method<&Matrix::Log>("Log", logDefaults);
    matrix.Method<&Matrix::Set>("Set");
    matrix.Method<&SetCopy>("Set");
    // Registered before the one-argument form, so the binder tries Mul (a) first and this one
    // after it.
    matrix.Method<&MulOf>("Mul");
    matrix.Method<&Mul>("Mul");
    matrix.Method<&Transpose>("Transpose");
    matrix.Method<&TransposeOf>("Transpose");
    matrix.Method<&Inverse>("Inverse");
    matrix.Method<&InverseOf>("Inverse");
    matrix.Method<&Matrix::Det>("Det");
    matrix.Method<&Matrix::LoadXRotation>("LoadXRotation");
    matrix.Method<&Matrix::LoadYRotation>("LoadYRotation");
    matrix.Method<&Matrix::LoadZRotation>("LoadZRotation");
    matrix.Method<&LoadTranslation>("LoadTranslation");
    matrix.Method<&LoadTranslation3>("LoadTranslation");
    matrix.Method<&LoadScale>("LoadScale");
    // Unlike LoadTranslation, the three-number form has a script name of its own, so it is not an
    // overload of LoadScale.
    matrix.Method<&LoadScale3>("LoadScale3");
    matrix.Method<&LoadQuaternion>("LoadQuaternion");
    // This is the same engine method that the LoadQuaternion wrapper calls, bound directly so that
    // the script supplies the translation.
    matrix.Method<&Matrix::LoadQuaternion>("LoadQuaternionAndTranslation");
    matrix.Method<&Matrix::LoadComplexTransformation>("LoadComplexTransformation");
    matrix.Method<&Matrix::Decompose>("Decompose");
    matrix.Method<&Matrix::LoadLookAtLH>("LoadLookAtLH");
    matrix.Method<&Matrix::LoadInverseLookAtLH>("LoadInverseLookAtLH");
    matrix.Method<&Matrix::LoadPerspectiveLH>("LoadPerspectiveLH");
    matrix.Method<&Matrix::LoadZeroOneToBox>("LoadZeroOneToBox");

    // Both are read-only views of shared constants: they serve as arguments or as a source for
    // Instance and Set, but rows that write to self refuse them.
    RegisterConstantView(module.GetState(), "ZERO", &Matrix::ZERO);
    RegisterConstantView(module.GetState(), "ONE", &Matrix::ONE);
}
