// The BoundingBox4 rows: each forwards to the engine's box operation of the
// same name. GetMin and GetMax give read-only views into the box.
#include "bindings/LuaConstantTable.h"
#include "bindings/math/MathBindings.h"
#include "core/log/GameConsole.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/math/OBBox4.h"
#include "script/binding/LuaBinder.h"

#include <lua.hpp>

namespace
{
// Named apart: the other classes' rows have helpers of the same names.
namespace bounding_box4_rows
{
// Script-owned values; the no-argument form starts at zero.
BoundingBox4 Instance()
{
    // Returning by value copies the shared constant, so a script may change its new box without
    // touching ZERO4.
    return BoundingBox4::ZERO4;
}
BoundingBox4 InstanceOfCorners(const Vector& min, const Vector& max)
{
    return BoundingBox4{min, max};
}
BoundingBox4 InstanceCopy(const BoundingBox4& box)
{
    return box;
}

void Set(BoundingBox4& self, const Vector& min, const Vector& max)
{
    // The corners are stored as given, with no sorting here; the caller decides which one is the
    // minimum.
    self.min = min;
    self.max = max;
}
void SetCopy(BoundingBox4& self, const BoundingBox4& box)
{
    self = box;
}
const Vector& GetMin(const BoundingBox4& self)
{
    // Returning a reference is what makes this a view: a later Set or Expand on the box shows
    // through it. A return by value would hand out a detached copy.
    return self.min;
}
const Vector& GetMax(const BoundingBox4& self)
{
    return self.max;
}
void GetCenter(const BoundingBox4& self, Vector& out)
{
    // The result goes into the caller's vector, so out must be a writable object, not a read-only
    // view.
    self.GetCenter(out);
}
void Expand(BoundingBox4& self, const BoundingBox4& box)
{
    self.Expand(box);
}
void ExpandByPoint(BoundingBox4& self, const Vector& point)
{
    self.ExpandByPoint(point);
}
void Transform3D(BoundingBox4& self, const BoundingBox4& box, const Matrix& m)
{
    // The roles are swapped against the script call: self receives the result, while box is the
    // source and stays unchanged. So a:Transform3D(b, m) overwrites a with b transformed by m.
    box.Transform3D(self, m);
}
void Transform3DOriented(BoundingBox4& self, const OBBox4& obb)
{
    // Here too self is only the destination; its former corners are replaced by a box made from
    // obb.
    BoundingBox4::FromOrientedBox(self, obb);
}
bool Inside3DPoint(const BoundingBox4& self, const Vector& point)
{
    // The engine overloads Inside3D for points and boxes, and the address of an overloaded method
    // is ambiguous by itself. One wrapper per form settles which is bound; the Inside4D pair works
    // the same way.
    return self.Inside3D(point);
}
bool Inside3DBox(const BoundingBox4& self, const BoundingBox4& box)
{
    return self.Inside3D(box);
}
bool Inside4DPoint(const BoundingBox4& self, const Vector& point)
{
    return self.Inside4D(point);
}
bool Inside4DBox(const BoundingBox4& self, const BoundingBox4& box)
{
    return self.Inside4D(box);
}
bool CollidesWithSegment(const BoundingBox4& self, const Vector& a, const Vector& b)
{
    return self.CollidesWithSegment3D(a, b);
}
bool CollidesWithSegmentAt(const BoundingBox4& self, const Vector& a, const Vector& b, Vector& out)
{
    // The extra script argument selects the engine's longer overload, which takes out by writable
    // reference.
    return self.CollidesWithSegment3D(a, b, out);
}

// box:GetVertex(out, i): corner i = 0..7; another index is a script error.
int GetVertex(lua_State* state)
{
    // The last argument tells whether a read-only view is accepted: yes for the box, which is only
    // read, and no for out, which is written.
    const BoundingBox4* self = luabind::RequireObject<const BoundingBox4>(state, 1, true);
    Vector* out = luabind::RequireObject<Vector>(state, 2, false);
    // A count of 8 admits 0 to 7. An index of 7.9 truncates to 7, while 8 raises an error and
    // never reaches GetVertex, so the cast to u32 below cannot meet a negative value.
    const int index = RequireMathIndex(state, 3, 8);
    self->GetVertex(*out, static_cast<u32>(index));
    return 0;
}
} // namespace bounding_box4_rows
} // namespace

void BindBoundingBox4Class(LuaModuleScope& module)
{
    using namespace bounding_box4_rows;
    // Boxes made by Instance belong to the script, and the collector deletes them.
    LuaClassBinding<BoundingBox4> box(module, "BoundingBox4", nullptr,
                                      &luabind::CollectByDelete<BoundingBox4>);
    const luabind::Defaults<u8, u8> logDefaults{{kLogInfo, kChannelScriptConsole}};

    // Overloads are registered in reverse of the order they are tried in.
    box.Static<&Instance>("Instance");
    // The copy form is tried first, then the two corners, then the form without arguments.
    box.Static<&InstanceOfCorners>("Instance");
    box.Static<&InstanceCopy>("Instance");
    box.Method<&BoundingBox4::Log>("Log", logDefaults);
    box.Method<&Set>("Set");
    box.Method<&SetCopy>("Set");
    box.Method<&GetMin>("GetMin");
    box.Method<&GetMax>("GetMax");
    box.Method<&GetCenter>("GetCenter");
    box.NamedRawFunction("GetVertex", &GetVertex);
    box.Method<&BoundingBox4::Expand3D>("Expand3D");
    // Two engine operations share the script name Expand; the point form, registered later, is
    // tried before the box form.
    box.Method<&Expand>("Expand");
    box.Method<&ExpandByPoint>("Expand");
    box.Method<&Transform3D>("Transform3D");
    box.Method<&Transform3DOriented>("Transform3D");
    box.Method<&Inside3DPoint>("Inside3D");
    box.Method<&Inside3DBox>("Inside3D");
    box.Method<&Inside4DPoint>("Inside4D");
    box.Method<&Inside4DBox>("Inside4D");
    box.Method<&BoundingBox4::GetNearestPoint>("GetNearestPoint");
    box.Method<&BoundingBox4::CollidesWithOtherBox3D>("CollidesWithOtherBox3D");
    box.Method<&CollidesWithSegment>("CollidesWithSegment3D");
    box.Method<&CollidesWithSegmentAt>("CollidesWithSegment3D");
    box.Method<&BoundingBox4::CollidesWithSegment3DSlowSlowSlow>("CollidesWithSegment3DSlowSlowSlow");

    // These are views of the engine's shared constants, so rows that change self refuse them. A
    // script that needs a box to modify starts from Instance, for example with one of these as the
    // source to copy.
    RegisterConstantView(module.GetState(), "ZERO4", &BoundingBox4::ZERO4);
    RegisterConstantView(module.GetState(), "INVALID", &BoundingBox4::INVALID);
    RegisterConstantView(module.GetState(), "UNITCUBE3D", &BoundingBox4::UNITCUBE3D);
}
