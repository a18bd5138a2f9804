// The Vector rows: computed here on four lanes, without calls into the
// engine's Vector code, and written by hand over the Lua API (scripts run
// them in their inner loops; see VectorRowArguments.h for how arguments and
// overloads are read). The 3D forms mask with kVectorUnitXYZ and the XZ forms
// with kVectorUnitXZ, so w (and y) never contribute. Nothing is guarded
// against division by zero: such rows give infinities or NaN, as the
// engine's own arithmetic does.
#include "bindings/LuaBindingRoutines.h"
#include "bindings/LuaConstantTable.h"
#include "bindings/math/FourWide.h"
#include "bindings/math/MathBindings.h"
#include "bindings/math/VectorRowArguments.h"
#include "core/log/GameConsole.h"
#include "core/math/VectorConstants.h"
#include "script/binding/LuaBinder.h"

namespace
{
// Named apart: the other classes' rows have helpers of the same names.
namespace vector_rows
{
using namespace vectorrows;

Lanes Masked3D(const Vector& v)
{
    return LoadLanes(v) * LoadLanes(kVectorUnitXYZ);
}

Lanes MaskedXZ(const Vector& v)
{
    return LoadLanes(v) * LoadLanes(kVectorUnitXZ);
}

// v * m as a row vector, all four components.
Lanes TransformLanes(const Vector& v, const Matrix& m)
{
    const Lanes in = LoadLanes(v);
    return LoadLanes(m.rows[0]) * in[0] + LoadLanes(m.rows[1]) * in[1] + LoadLanes(m.rows[2]) * in[2] +
           LoadLanes(m.rows[3]) * in[3];
}

Lanes CrossLanes(const Vector& a, const Vector& b)
{
    const Lanes l = LoadLanes(a);
    const Lanes r = LoadLanes(b);
    const Lanes lYZX = __builtin_shufflevector(l, l, 1, 2, 0, 3);
    const Lanes rYZX = __builtin_shufflevector(r, r, 1, 2, 0, 3);
    const Lanes product = l * rYZX - lYZX * r;
    // The w lane is taken from a zero, never computed (inf - inf would be NaN).
    return __builtin_shufflevector(product, SplatLanes(0.0f), 1, 2, 0, 4);
}

int PushNumber(lua_State* state, float value)
{
    lua_pushnumber(state, static_cast<lua_Number>(value));
    return 1;
}

int PushBool(lua_State* state, bool value)
{
    lua_pushboolean(state, value ? 1 : 0);
    return 1;
}

// Script-owned values; the no-argument form starts at zero.
Vector Instance()
{
    return Vector();
}
Vector InstanceOf4(float x, float y, float z, float w)
{
    return Vector(x, y, z, w);
}
Vector InstanceOf3(float x, float y, float z)
{
    return Vector(x, y, z, 1.0f);
}
Vector InstanceCopy(const Vector& v)
{
    return v;
}
void Log(const Vector& self, u8 severity, u8 channel)
{
    self.Log(severity, channel, nullptr);
}
const char* ToString(const Vector& self)
{
    return self.ToString();
}

// (x, y, z, w); (v)
int Set(lua_State* state)
{
    Vector& self = Self(state);
    if (Fits<Vec>(state))
        self = VectorArg(state, 2);
    else
        self = Vector(NumberArg(state, 2), NumberArg(state, 3), NumberArg(state, 4), NumberArg(state, 5));
    return 0;
}

// (x, y, z): w = 1
int Set3(lua_State* state)
{
    Self(state) = Vector(NumberArg(state, 2), NumberArg(state, 3), NumberArg(state, 4), 1.0f);
    return 0;
}

// (s); (v, s); (v); (a, b)
int Mul(lua_State* state)
{
    Vector& self = Self(state);
    if (Fits<Vec, Vec>(state))
        StoreLanes(self, LoadLanes(VectorArg(state, 2)) * LoadLanes(VectorArg(state, 3)));
    else if (const Vector* v = SoleVectorArg(state))
        StoreLanes(self, LoadLanes(self) * LoadLanes(*v));
    else if (Fits<Vec, Num>(state))
        StoreLanes(self, LoadLanes(VectorArg(state, 2)) * NumberArg(state, 3));
    else
        StoreLanes(self, LoadLanes(self) * NumberArg(state, 2));
    return 0;
}

// (s); (v, s); (v); (a, b): true division
int Div(lua_State* state)
{
    Vector& self = Self(state);
    if (Fits<Vec, Vec>(state))
        StoreLanes(self, LoadLanes(VectorArg(state, 2)) / LoadLanes(VectorArg(state, 3)));
    else if (const Vector* v = SoleVectorArg(state))
        StoreLanes(self, LoadLanes(self) / LoadLanes(*v));
    else if (Fits<Vec, Num>(state))
        StoreLanes(self, LoadLanes(VectorArg(state, 2)) / NumberArg(state, 3));
    else
        StoreLanes(self, LoadLanes(self) / NumberArg(state, 2));
    return 0;
}

// (v); (a, b)
int Add(lua_State* state)
{
    Vector& self = Self(state);
    if (Fits<Vec, Vec>(state))
        StoreLanes(self, LoadLanes(VectorArg(state, 2)) + LoadLanes(VectorArg(state, 3)));
    else
        StoreLanes(self, LoadLanes(self) + LoadLanes(VectorArg(state, 2)));
    return 0;
}

// (v); (a, b)
int Sub(lua_State* state)
{
    Vector& self = Self(state);
    if (Fits<Vec, Vec>(state))
        StoreLanes(self, LoadLanes(VectorArg(state, 2)) - LoadLanes(VectorArg(state, 3)));
    else
        StoreLanes(self, LoadLanes(self) - LoadLanes(VectorArg(state, 2)));
    return 0;
}

// (v, s); (a, b, s); (a, b); (a, b, c): products component-wise
int MulAdd(lua_State* state)
{
    Vector& self = Self(state);
    if (Fits<Vec, Vec, Vec>(state))
    {
        const Lanes product = LoadLanes(VectorArg(state, 3)) * LoadLanes(VectorArg(state, 4));
        StoreLanes(self, LoadLanes(VectorArg(state, 2)) + product);
    }
    else if (Fits<Vec, Vec>(state))
    {
        StoreLanes(self, LoadLanes(self) + LoadLanes(VectorArg(state, 2)) * LoadLanes(VectorArg(state, 3)));
    }
    else if (Fits<Vec, Vec, Num>(state))
    {
        const Lanes product = LoadLanes(VectorArg(state, 3)) * NumberArg(state, 4);
        StoreLanes(self, LoadLanes(VectorArg(state, 2)) + product);
    }
    else
    {
        StoreLanes(self, LoadLanes(self) + LoadLanes(VectorArg(state, 2)) * NumberArg(state, 3));
    }
    return 0;
}

// (a, b, t); (a, b, tv)
int Lerp(lua_State* state)
{
    Vector& self = Self(state);
    const Lanes weights =
        Fits<Vec, Vec, Vec>(state) ? LoadLanes(VectorArg(state, 4)) : SplatLanes(NumberArg(state, 4));
    const Lanes a = LoadLanes(VectorArg(state, 2));
    const Lanes b = LoadLanes(VectorArg(state, 3));
    StoreLanes(self, a * (SplatLanes(1.0f) - weights) + b * weights);
    return 0;
}

// (); (v): x, y and z negated, w kept
int NegateXYZ(lua_State* state)
{
    Vector& self = Self(state);
    const Vector& source = Fits<Vec>(state) ? VectorArg(state, 2) : self;
    // (-1, -1, -1, 1) from the mask (1, 1, 1, 0).
    const Lanes signs = SplatLanes(1.0f) - LoadLanes(kVectorUnitXYZ) * 2.0f;
    StoreLanes(self, LoadLanes(source) * signs);
    return 0;
}

// (); (v)
int Negate(lua_State* state)
{
    Vector& self = Self(state);
    if (Fits<Vec>(state))
        self = VectorArg(state, 2);
    NegateVector(self);
    return 0;
}

// (v); (a, b)
int Min(lua_State* state)
{
    Vector& self = Self(state);
    if (Fits<Vec, Vec>(state))
        StoreLanes(self, MinLanes(LoadLanes(VectorArg(state, 2)), LoadLanes(VectorArg(state, 3))));
    else
        StoreLanes(self, MinLanes(LoadLanes(self), LoadLanes(VectorArg(state, 2))));
    return 0;
}

// (v); (a, b)
int Max(lua_State* state)
{
    Vector& self = Self(state);
    if (Fits<Vec, Vec>(state))
        StoreLanes(self, MaxLanes(LoadLanes(VectorArg(state, 2)), LoadLanes(VectorArg(state, 3))));
    else
        StoreLanes(self, MaxLanes(LoadLanes(self), LoadLanes(VectorArg(state, 2))));
    return 0;
}

// (lo, hi); (v, lo, hi): min(hi, max(v, lo))
int Clamp(lua_State* state)
{
    Vector& self = Self(state);
    const int first = Fits<Vec, Vec, Vec>(state) ? 3 : 2;
    const Lanes v = first == 3 ? LoadLanes(VectorArg(state, 2)) : LoadLanes(self);
    const Lanes lo = LoadLanes(VectorArg(state, first));
    const Lanes hi = LoadLanes(VectorArg(state, first + 1));
    StoreLanes(self, MinLanes(hi, MaxLanes(v, lo)));
    return 0;
}

// (); (v)
int Abs(lua_State* state)
{
    Vector& self = Self(state);
    Vector::Abs(self, Fits<Vec>(state) ? VectorArg(state, 2) : self);
    return 0;
}

// (p1, p2, p3): n = (p3 - p2) x (p1 - p2); a (nearly) zero normal leaves
// (n, 0) and false, else the plane (n / |n|, -(n / |n|) . p1) and true.
int BuildPlaneFromPoints(lua_State* state)
{
    Vector& self = Self(state);
    const Vector& p1 = VectorArg(state, 2);
    const Vector& p2 = VectorArg(state, 3);
    const Vector& p3 = VectorArg(state, 4);
    Vector normal;
    StoreLanes(normal, CrossLanes(p3 - p2, p1 - p2));
    const float lengthSquared = SumLanes(LoadLanes(normal) * LoadLanes(normal));
    if (lengthSquared < 0.000001f)
    {
        self = normal;
        return PushBool(state, false);
    }
    const Lanes unit = LoadLanes(normal) / std::sqrt(lengthSquared);
    const float d = -SumLanes(unit * Masked3D(p1));
    StoreLanes(self, unit);
    self.w = d;
    return PushBool(state, true);
}

// (m, plane): the plane times m, nothing inverted or transposed
int TransformPlane(lua_State* state)
{
    Vector& self = Self(state);
    StoreLanes(self, TransformLanes(VectorArg(state, 3), MatrixArg(state, 2)));
    return 0;
}

// The ray parameter where origin + t dir meets the plane; false when the
// direction is (nearly) parallel to it.
bool PlaneParameter(const Vector& plane, const Vector& origin, const Vector& dir, float& t)
{
    const float k = SumLanes(Masked3D(plane) * LoadLanes(dir));
    if (std::fabs(k) <= 0.001f)
        return false;
    t = -SumLanes(LoadLanes(plane) * LoadLanes(origin)) / k;
    return true;
}

// (plane, v): nothing returned; (plane, point, dir): boolean
int ProjectOntoPlane(lua_State* state)
{
    Vector& self = Self(state);
    const Vector& plane = VectorArg(state, 2);
    if (Fits<Vec, Vec, Vec>(state))
    {
        const Vector& point = VectorArg(state, 3);
        float t = 0.0f;
        if (!PlaneParameter(plane, point, VectorArg(state, 4), t))
            return PushBool(state, false);
        StoreLanes(self, LoadLanes(point) + Masked3D(VectorArg(state, 4)) * t);
        return PushBool(state, true);
    }
    const Vector& v = VectorArg(state, 3);
    const float distance = SumLanes(LoadLanes(plane) * LoadLanes(v));
    StoreLanes(self, LoadLanes(v) - Masked3D(plane) * distance);
    return 0;
}

// (plane, origin, dir): also false when the plane lies behind the origin
int ProjectForwardOntoPlane(lua_State* state)
{
    Vector& self = Self(state);
    const Vector& origin = VectorArg(state, 3);
    const Vector& dir = VectorArg(state, 4);
    float t = 0.0f;
    if (!PlaneParameter(VectorArg(state, 2), origin, dir, t) || t < 0.0f)
        return PushBool(state, false);
    StoreLanes(self, LoadLanes(origin) + Masked3D(dir) * t);
    return PushBool(state, true);
}

// (v, n); (n): v - 2 (v . n)3D n, the subtraction over all four
int Reflect(lua_State* state)
{
    Vector& self = Self(state);
    const bool reflectsSelf = Fits<Vec>(state);
    const Vector& v = reflectsSelf ? self : VectorArg(state, 2);
    const Vector& n = VectorArg(state, reflectsSelf ? 2 : 3);
    const float twice = 2.0f * SumLanes(Masked3D(v) * LoadLanes(n));
    StoreLanes(self, LoadLanes(v) - LoadLanes(n) * twice);
    return 0;
}

// (m); (m, v)
int Transform(lua_State* state)
{
    Vector& self = Self(state);
    const Vector& v = Fits<Mat, Vec>(state) ? VectorArg(state, 3) : self;
    StoreLanes(self, TransformLanes(v, MatrixArg(state, 2)));
    return 0;
}

// (m); (m, v): r = v * m, then r / r.w
int TransformHomogen(lua_State* state)
{
    Vector& self = Self(state);
    const Vector& v = Fits<Mat, Vec>(state) ? VectorArg(state, 3) : self;
    const Lanes product = TransformLanes(v, MatrixArg(state, 2));
    StoreLanes(self, product / product[3]);
    return 0;
}

// (m): (x, y, z, 1) * m
int Transform3D(lua_State* state)
{
    Vector& self = Self(state);
    const Vector point(self.x, self.y, self.z, 1.0f);
    StoreLanes(self, TransformLanes(point, MatrixArg(state, 2)));
    return 0;
}

float Length2Of(const Vector& v)
{
    const Lanes masked = Masked3D(v);
    return SumLanes(masked * masked);
}

int Length(lua_State* state)
{
    return PushNumber(state, std::sqrt(Length2Of(ReadSelf(state))));
}

int Length2(lua_State* state)
{
    return PushNumber(state, Length2Of(ReadSelf(state)));
}

int Length2XZ(lua_State* state)
{
    const Lanes v = MaskedXZ(ReadSelf(state));
    return PushNumber(state, SumLanes(v * v));
}

float Distance2Of(lua_State* state, const Vector& mask)
{
    const Lanes d = (LoadLanes(VectorArg(state, 2)) - LoadLanes(ReadSelf(state))) * LoadLanes(mask);
    return SumLanes(d * d);
}

int Distance(lua_State* state)
{
    return PushNumber(state, std::sqrt(Distance2Of(state, kVectorUnitXYZ)));
}

int Distance2(lua_State* state)
{
    return PushNumber(state, Distance2Of(state, kVectorUnitXYZ));
}

int DistanceXZ(lua_State* state)
{
    return PushNumber(state, std::sqrt(Distance2Of(state, kVectorUnitXZ)));
}

int Distance2XZ(lua_State* state)
{
    return PushNumber(state, Distance2Of(state, kVectorUnitXZ));
}

int Dot3(lua_State* state)
{
    return PushNumber(state, SumLanes(Masked3D(ReadSelf(state)) * LoadLanes(VectorArg(state, 2))));
}

int Dot4(lua_State* state)
{
    return PushNumber(state, SumLanes(LoadLanes(ReadSelf(state)) * LoadLanes(VectorArg(state, 2))));
}

// All four components divided by the 3D length.
int Normalize(lua_State* state)
{
    Vector& self = Self(state);
    StoreLanes(self, LoadLanes(self) / std::sqrt(Length2Of(self)));
    return 0;
}

// All four components times an estimated reciprocal of the 3D length.
int NormalizeEst(lua_State* state)
{
    Vector& self = Self(state);
    StoreLanes(self, LoadLanes(self) * ReciprocalSqrtEstimate(Length2Of(self)));
    return 0;
}

// (v); (a, b): w = 0
int Cross(lua_State* state)
{
    Vector& self = Self(state);
    if (Fits<Vec, Vec>(state))
        StoreLanes(self, CrossLanes(VectorArg(state, 2), VectorArg(state, 3)));
    else
        StoreLanes(self, CrossLanes(self, VectorArg(state, 2)));
    return 0;
}

// One colour channel: clamped to 0..1 (NaN reads 0), times 255, truncated.
u32 ColourByte(float value)
{
    const float clamped = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
    return static_cast<u32>(clamped * 255.0f);
}

// A x 2^24 + R x 2^16 + G x 2^8 + B with A = w, R = x, G = y, B = z. Script
// numbers are doubles, so every packed colour is exact.
int GetRGBA(lua_State* state)
{
    const Vector& self = ReadSelf(state);
    const u32 packed =
        ColourByte(self.w) << 24 | ColourByte(self.x) << 16 | ColourByte(self.y) << 8 | ColourByte(self.z);
    lua_pushnumber(state, static_cast<lua_Number>(packed));
    return 1;
}

int Equal(lua_State* state)
{
    const Vector& self = ReadSelf(state);
    const Vector& v = VectorArg(state, 2);
    return PushBool(state, self.x == v.x && self.y == v.y && self.z == v.z && self.w == v.w);
}

// v[i] for i = 0..3, called by the run-time with (object, index).
int ReadComponent(lua_State* state)
{
    const Vector& self = ReadSelf(state);
    return PushNumber(state, self[RequireMathIndex(state, 2, 4)]);
}

// v[i] = n, called with (object, index, value); a read-only view refuses.
int WriteComponent(lua_State* state)
{
    Vector& self = Self(state);
    self[RequireMathIndex(state, 2, 4)] = NumberArg(state, 3);
    return 0;
}

const struct
{
    const char* name;
    lua_CFunction function;
} kRows[] = {
    {"Set", &Set},
    {"Set3", &Set3},
    {"Mul", &Mul},
    {"Div", &Div},
    {"Add", &Add},
    {"Sub", &Sub},
    {"MulAdd", &MulAdd},
    {"Lerp", &Lerp},
    {"NegateXYZ", &NegateXYZ},
    {"Negate", &Negate},
    {"Min", &Min},
    {"Max", &Max},
    {"Clamp", &Clamp},
    {"Abs", &Abs},
    {"BuildPlaneFromPoints", &BuildPlaneFromPoints},
    {"TransformPlane", &TransformPlane},
    {"ProjectOntoPlane", &ProjectOntoPlane},
    {"ProjectForwardOntoPlane", &ProjectForwardOntoPlane},
    {"Reflect", &Reflect},
    {"Transform", &Transform},
    {"TransformHomogen", &TransformHomogen},
    {"Transform3D", &Transform3D},
    {"Length", &Length},
    {"Length2", &Length2},
    {"Length2XZ", &Length2XZ},
    {"Distance", &Distance},
    {"Distance2", &Distance2},
    {"DistanceXZ", &DistanceXZ},
    {"Distance2XZ", &Distance2XZ},
    {"Dot3", &Dot3},
    {"Dot4", &Dot4},
    {"Normalize", &Normalize},
    {"NormalizeEst", &NormalizeEst},
    {"Cross", &Cross},
    {"GetRGBA", &GetRGBA},
    {"Equal", &Equal},
};

const struct
{
    const char* name;
    const Vector* value;
} kConstants[] = {
    {"ZERO4", &kVectorZero4},     {"ONE", &kVectorOne},       {"HALF", &kVectorHalf},
    {"RAD2DEG", &kVectorRad2Deg}, {"UNITX", &kVectorUnitX},   {"UNITY", &kVectorUnitY},
    {"UNITZ", &kVectorUnitZ},     {"UNITW", &kVectorUnitW},   {"UNITXY", &kVectorUnitXY},
    {"UNITXZ", &kVectorUnitXZ},   {"UNITYZ", &kVectorUnitYZ}, {"UNITZW", &kVectorUnitZW},
    {"UNITXYZ", &kVectorUnitXYZ},
};

// The index event of Vector values, ahead of the run-time's (upvalue 2),
// which it calls for everything but the common case: a row name read from a
// value without script fields. The run-time's event would find the same row
// after testing the name as a number (a text-to-number conversion) and
// walking the class chain; here it is one read of the class table
// (upvalue 1). A value with script fields goes to the run-time's event, as
// those fields come first.
int IndexVector(lua_State* state)
{
    if (lua_type(state, 2) == LUA_TSTRING)
    {
        lua_getfenv(state, 1);
        // The run-time marks "no script fields" with the registry as the
        // environment (anything but a userdata gives nil here); upvalue 3
        // holds the registry's address.
        const bool noFields = lua_topointer(state, -1) == lua_touserdata(state, lua_upvalueindex(3));
        lua_pop(state, 1);
        if (noFields)
        {
            lua_pushvalue(state, 2);
            lua_rawget(state, lua_upvalueindex(1));
            if (!lua_isnil(state, -1))
                return 1;
            lua_pop(state, 1);
        }
    }
    lua_pushvalue(state, lua_upvalueindex(2));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, 1);
    return 1;
}

// Puts IndexVector in front of the index event of the metatable named
// `metatableName`, reading rows from the Vector class table.
void InstallVectorIndex(lua_State* state, const char* metatableName)
{
    luaL_getmetatable(state, metatableName);
    lua_pushstring(state, "__index");
    luaL_getmetatable(state, LuaBoundType<Vector>::name);
    lua_pushstring(state, "__index");
    lua_rawget(state, -4);
    lua_pushlightuserdata(state, const_cast<void*>(lua_topointer(state, LUA_REGISTRYINDEX)));
    lua_pushcclosure(state, &IndexVector, 3);
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

// Stores a hand-written row in the class table on top: the row convention's
// upvalues with the Vector metatable as upvalue 4 and its address as upvalue 5.
void RegisterVectorRow(lua_State* state, const char* name, lua_CFunction function)
{
    lua_pushstring(state, name);
    lua_pushnil(state);
    lua_pushnil(state);
    lua_pushstring(state, name);
    luaL_getmetatable(state, LuaBoundType<Vector>::name);
    lua_pushlightuserdata(state, const_cast<void*>(lua_topointer(state, -1)));
    lua_pushcclosure(state, function, kVectorClassAddressUpvalue);
    lua_rawset(state, -3);
}
} // namespace vector_rows
} // namespace

void BindVectorClass(LuaModuleScope& module)
{
    using namespace vector_rows;
    lua_State* state = module.GetState();
    LuaClassBinding<Vector> vector(module, "Vector", nullptr, &luabind::CollectByDelete<Vector>);
    // Overloads are registered in reverse of the order they are tried in.
    vector.Static<&Instance>("Instance");
    vector.Static<&InstanceOf4>("Instance");
    vector.Static<&InstanceOf3>("Instance");
    vector.Static<&InstanceCopy>("Instance");
    vector.Method<&Log>("Log", luabind::Defaults<u8, u8>{{kLogInfo, kChannelScriptConsole}});
    vector.Method<&ToString>("ToString");
    for (const auto& row : kRows)
        RegisterVectorRow(state, row.name, row.function);
    vector.Variable<&Vector::x>("x");
    vector.Variable<&Vector::y>("y");
    vector.Variable<&Vector::z>("z");
    vector.Variable<&Vector::w>("w");

    // The run-time reads and writes number keys through these two fields,
    // looking for them in the value's own metatable only: the read-only
    // view's class gets them too, or its writes would land in the view's
    // script fields.
    RegisterVectorRow(state, ".geti", &ReadComponent);
    RegisterVectorRow(state, ".seti", &WriteComponent);
    luaL_getmetatable(state, LuaBoundType<Vector>::Name(true));
    RegisterVectorRow(state, ".geti", &ReadComponent);
    RegisterVectorRow(state, ".seti", &WriteComponent);
    lua_pop(state, 1);

    for (const auto& constant : kConstants)
        RegisterConstantView(state, constant.name, constant.value);
    InstallVectorIndex(state, LuaBoundType<Vector>::name);
    InstallVectorIndex(state, LuaBoundType<Vector>::Name(true));
}
