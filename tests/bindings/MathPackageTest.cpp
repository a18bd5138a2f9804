/*
 * Exercises the math classes as scripts see them, and checks from C++ what a script cannot tell by
 * itself: which engine object a constant points at, the exact rows that Log writes with their
 * severity and channel, and why a write or cast was refused. The fixture adds its component reader
 * once the base class has set up the host, so the case scripts can call it as a global. The
 * refusal tests run several chunks under one log capture and compare the number of matching
 * messages with the number of chunks.
 */
#include "bindings/support/BoundHostTest.h"
#include "support/LogCapture.h"

#include "core/log/GameConsole.h"
#include "core/math/Quaternion.h"
#include "core/math/VectorConstants.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaConversions.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

// The math package through the real host: each class has a script of cases
// (math/<Class>Cases.lua, on the helpers of ScriptCases.lua) that raises
// one error listing every case that failed.

namespace
{
// QuaternionComponents(q) -> x, y, z, w: scripts see no components, so the
// cases read them through this test-only function.
int QuaternionComponents(lua_State* state)
{
    const Quaternion* q = luabind::RequireObject<const Quaternion>(state, 1, true);
    for (float component : {q->x, q->y, q->z, q->w})
        lua_pushnumber(state, component);
    // Tells Lua how many values on top of the stack are results, so it has to match the number of
    // pushes above.
    return 4;
}

class MathPackageTest : public BoundHostTest
{
protected:
    void SetUp() override
    {
        // Comes first because the registration below needs the host's open state.
        BoundHostTest::SetUp();
        lua_register(m_host.GetState(), "QuaternionComponents", &QuaternionComponents);
    }
};
} // namespace

TEST_F(MathPackageTest, VectorCases)
{
    RunCases("math/VectorCases.lua");
}

TEST_F(MathPackageTest, MatrixCases)
{
    RunCases("math/MatrixCases.lua");
}

TEST_F(MathPackageTest, QuaternionCases)
{
    RunCases("math/QuaternionCases.lua");
}

TEST_F(MathPackageTest, BoundingBox4Cases)
{
    RunCases("math/BoundingBox4Cases.lua");
}

TEST_F(MathPackageTest, OBBox4Cases)
{
    RunCases("math/OBBox4Cases.lua");
}

TEST_F(MathPackageTest, ConstantsAreViewsOfTheEngineValuesAndRefuseWrites)
{
    lua_State* state = m_host.GetState();
    ASSERT_TRUE(m_host.ExecuteString("return Vector.UNITXYZ", 1));
    // Compares addresses, not values: the script's constant is the engine's own vector, so a write
    // that got through would change it for C++ code as well.
    EXPECT_EQ(*static_cast<void* const*>(lua_touserdata(state, -1)), &kVectorUnitXYZ);
    m_host.Pop(1);

    LogCapture log;
    // Each chunk tries another way in: a named component, an index, two methods that change the
    // object in place, a whole matrix row, and a component of a row. The last one shows that the
    // refusal carries over from the matrix to the row taken from it.
    const char* const writes[] = {"Vector.UNITXYZ.w = 5",           "Vector.UNITXYZ[3] = 5",
                                  "Vector.UNITXYZ:Set(5, 5, 5, 5)", "Vector.UNITXYZ:Normalize()",
                                  "Matrix.ONE.v[3] = Vector.ZERO4", "Matrix.ONE.v[0].x = 5"};
    for (const char* write : writes)
        EXPECT_FALSE(m_host.ExecuteString(write)) << write;
    // Six chunks have to give six messages, so a chunk that failed for another reason, such as a
    // syntax error, would show up here.
    EXPECT_EQ(log.Count("read-only"), static_cast<int>(std::size(writes))) << log.All();
    EXPECT_EQ(kVectorUnitXYZ, Vector(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(Matrix::ONE.rows[3], kVectorUnitW);
    // The masked arithmetic still sees the unchanged mask.
    ASSERT_TRUE(m_host.ExecuteString("return Vector:Instance(3, 4, 12, 100):Length()", 1));
    // With w masked out, 9 + 16 + 144 = 169, whose root is 13; the 100 in w does not count.
    EXPECT_EQ(m_host.ToDouble(-1), 13.0);
    m_host.Pop(1);
}

TEST_F(MathPackageTest, LogRowsPrintOnTheScriptChannelByDefault)
{
    LogCapture log;
    ASSERT_TRUE(m_host.ExecuteString("Vector:Instance(1, 2, 3, 4):Log() "
                                     "Vector:Instance(-1, 0, 0.5, 0):Log(3, 7) "
                                     "Matrix.ONE:Log() BoundingBox4.UNITCUBE3D:Log() OBBox4.ONE:Log()"));
    const std::vector<LogCapture::Line>& lines = log.Lines();
    // Two rows from the vectors, four from the matrix, two from the box and four from the oriented
    // box, which therefore start at indices 0, 2, 6 and 8.
    ASSERT_EQ(lines.size(), 12u) << log.All();
    EXPECT_EQ(lines[0].text, "1.000000, 2.000000, 3.000000, 4.000000");
    EXPECT_EQ(lines[0].severity, kLogInfo);
    EXPECT_EQ(lines[0].channel, kChannelScriptConsole);
    EXPECT_EQ(lines[1].text, "-1.000000, 0.000000, 0.500000, 0.000000");
    // The two arguments given to the second Log call replace the default severity and channel.
    EXPECT_EQ(lines[1].severity, kLogWarning);
    EXPECT_EQ(lines[1].channel, kChannelNetwork);
    EXPECT_EQ(lines[2].text, "r0: 1.000000, 0.000000, 0.000000, 0.000000");
    EXPECT_EQ(lines[5].text, "r3: 0.000000, 0.000000, 0.000000, 1.000000");
    EXPECT_EQ(lines[6].text, "min: -1.000000, -1.000000, -1.000000, 1.000000");
    EXPECT_EQ(lines[7].text, "max: 1.000000, 1.000000, 1.000000, 1.000000");
    EXPECT_EQ(lines[8].text, "center: 1.000000, 1.000000, 1.000000, 0.000000");
    EXPECT_EQ(lines[11].text, "zextent: 0.000000, 0.000000, 1.000000, 0.000000");
}

TEST_F(MathPackageTest, ViewsCannotBeRetypedIntoChangeableObjects)
{
    LogCapture log;
    // The matrix in the second cast is a fresh instance and not a constant, yet its row is refused
    // as well. The third asks only for a const type and is still refused.
    const char* const casts[] = {"return tolua.cast(Vector.ONE, 'Vector')",
                                 "return tolua.cast(Matrix:Instance().v[0], 'Vector')",
                                 "return tolua.cast(BoundingBox4.INVALID:GetMin(), 'const Vector')"};
    for (const char* cast : casts)
        EXPECT_FALSE(m_host.ExecuteString(cast, 1)) << cast;
    EXPECT_EQ(log.Count("cannot be re-typed"), static_cast<int>(std::size(casts))) << log.All();
}
