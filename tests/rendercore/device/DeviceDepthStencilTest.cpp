// Depth-stencil states: the enables derived from a key, then in pixels each
// compare function with and without depth writes and each stencil
// operation on each of its three occasions (stencil fail, depth fail, pass).
#include "DeviceDrawSupport.h"
#include "rendercore/states/DepthStencilState.h"

namespace
{
using drawtest::Bgra;

// Takes table indices, not d3d constants: depth function 2 is less-equal and pass operation 2 is
// replace. With the defaults the stencil part is inert: function always, keep on all three
// occasions, both masks full. The operations come in the order stencil fail, depth fail, pass, so
// MakeDepthStencilKey(0, 0, 0, 0, 0, 2) replaces on a pass.
DepthStencilKey MakeDepthStencilKey(u8 depthFunction, u8 depthWrite, u8 stencilFunction = 0,
                                    u8 failOperation = 0, u8 depthFailOperation = 0, u8 passOperation = 0,
                                    u8 readMask = 0xFF, u8 writeMask = 0xFF)
{
    DepthStencilKey key;
    key.depthFunction = depthFunction;
    key.stencilFunction = stencilFunction;
    key.depthWrite = depthWrite;
    key.stencilReadMask = readMask;
    key.stencilWriteMask = writeMask;
    key.stencilFailOperation = failOperation;
    key.stencilDepthFailOperation = depthFailOperation;
    key.stencilPassOperation = passOperation;
    return key;
}

// Builds the states straight from their keys, with no device, so it checks only how a key turns
// into enables, d3d functions and the pass operation.
TEST(DepthStencilStateTest, TheEnablesFollowFromTheKey)
{
    struct Case
    {
        DepthStencilKey key;
        bool depth;
        u32 depthFunction;
        bool stencil;
        u32 stencilFunction;
        u32 passOperation;
    };
    // The enables follow the raw indices, not the entries they resolve to. In the last row depth
    // function 9 reads as always, yet depth is expected on, where index 0 without writes leaves it
    // off. The row with only a depth-fail operation expects stencil on although depth is off.
    const Case cases[] = {
        // Function "always" without writes: depth off altogether.
        {MakeDepthStencilKey(0, 0), false, d3d::kCmpAlways, false, d3d::kCmpAlways, d3d::kStencilKeep},
        // "Always" with writes: on, so that the writes happen.
        {MakeDepthStencilKey(0, 1), true, d3d::kCmpAlways, false, d3d::kCmpAlways, d3d::kStencilKeep},
        {MakeDepthStencilKey(2, 0), true, d3d::kCmpLessEqual, false, d3d::kCmpAlways, d3d::kStencilKeep},
        {MakeDepthStencilKey(4, 1), true, d3d::kCmpNotEqual, false, d3d::kCmpAlways, d3d::kStencilKeep},
        // Any stencil operation or function turns stencil on.
        {MakeDepthStencilKey(0, 0, 0, 0, 0, 2), false, d3d::kCmpAlways, true, d3d::kCmpAlways,
         d3d::kStencilReplace},
        {MakeDepthStencilKey(0, 0, 0, 0, 1, 0), false, d3d::kCmpAlways, true, d3d::kCmpAlways,
         d3d::kStencilKeep},
        {MakeDepthStencilKey(0, 0, 3), false, d3d::kCmpAlways, true, d3d::kCmpGreaterEqual,
         d3d::kStencilKeep},
        // Indices past the tables read their first entry.
        {MakeDepthStencilKey(9, 0, 7, 0, 0, 5), true, d3d::kCmpAlways, true, d3d::kCmpAlways,
         d3d::kStencilKeep},
    };
    for (const Case& c : cases)
    {
        const DepthStencilStateDirectXBase state(c.key);
        // The key's bytes are cast to int because a stream would print a u8 as a character.
        SCOPED_TRACE(::testing::Message()
                     << "key " << int(c.key.depthFunction) << ", " << int(c.key.stencilFunction) << ", "
                     << int(c.key.depthWrite) << ", ops " << int(c.key.stencilFailOperation)
                     << int(c.key.stencilDepthFailOperation) << int(c.key.stencilPassOperation));
        EXPECT_EQ(state.IsDepthEnabled(), c.depth);
        EXPECT_EQ(state.GetDepthFunction(), c.depthFunction);
        EXPECT_EQ(state.IsStencilEnabled(), c.stencil);
        EXPECT_EQ(state.GetStencilFunction(), c.stencilFunction);
        EXPECT_EQ(state.GetStencilPassOperation(), c.passOperation);
    }
}

// Adds reads of the depth and stencil planes to the drawing fixture: a colour pixel shows whether
// a draw passed, but not what it wrote there.
class DeviceDepthStencilTest : public drawtest::DeviceDrawTest
{
protected:
    // Makes the key's state current, the device holding the only
    // reference.
    void UseDepthStencil(const DepthStencilKey& key)
    {
        DepthStencilStateBase* state = m_device.GetDepthStencilState(key);
        // A fatal assertion needs a void function, so this helper returns nothing. It leaves the
        // helper only, not the test that called it.
        ASSERT_NE(state, nullptr);
        m_device.SetDepthStencilState(state);
        // Gives up the reference obtained above. This has to follow the set, by which time the
        // device holds its own.
        state->Release();
    }

    float ReadDepth(u32 x, u32 y) const
    {
        // Lies outside the 0..1 depth range, so a read that writes nothing cannot pass for a real
        // depth.
        float depth = -1.0f;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_device.GetBackBufferFramebuffer());
        // GL counts rows from the bottom. The tests here cover the whole screen before reading, so
        // the row order makes no difference to them.
        glReadPixels(static_cast<GLint>(x), static_cast<GLint>(y), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT,
                     &depth);
        return depth;
    }

    u8 ReadStencil(u32 x, u32 y) const
    {
        u8 stencil = 0;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_device.GetBackBufferFramebuffer());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(static_cast<GLint>(x), static_cast<GLint>(y), 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE,
                     &stencil);
        return stencil;
    }
};

TEST_F(DeviceDepthStencilTest, EachCompareFunctionWithAndWithoutDepthWrites)
{
    RenderingPipelineStateBase* state = MakeState(MakeShaders());
    const u32 first = Bgra(255, 0, 0, 255);
    const u32 second = Bgra(0, 0, 255, 255);
    const u8 firstBytes[4] = {255, 0, 0, 255};
    const u8 secondBytes[4] = {0, 0, 255, 255};
    // Whether a depth of z passes against the 0.5 already there, per
    // compare-table index: always, equal, less-equal, greater-equal,
    // not-equal.
    const auto passes = [](u8 function, float z)
    {
        switch (function)
        {
        case 1:
            return z == 0.5f;
        case 2:
            return z <= 0.5f;
        case 3:
            return z >= 0.5f;
        case 4:
            return z != 0.5f;
        default:
            return true;
        }
    };
    for (u8 function = 0; function < 5; ++function)
    {
        for (u8 write = 0; write < 2; ++write)
        {
            // One depth in front of the stored 0.5, one equal and one behind. Together they tell
            // the five functions apart: less-equal passes the first two, greater-equal the last
            // two, not-equal the outer two, equal only the middle one and always all three.
            for (float z : {0.25f, 0.5f, 0.75f})
            {
                SCOPED_TRACE(::testing::Message()
                             << "function " << int(function) << ", write " << int(write) << ", z " << z);
                m_device.ClearFrame(0, 0, 0, 1);
                // Always with writes on puts down 0.5 whatever depth was there before. The key
                // under test must come after this draw, or it would decide the seed as well.
                UseDepthStencil(MakeDepthStencilKey(0, 1));
                DrawFullScreen(state, first, 0.5f);
                UseDepthStencil(MakeDepthStencilKey(function, write));
                DrawFullScreen(state, second, z);
                const bool passed = passes(function, z);
                EXPECT_TRUE(
                    drawtest::PixelNear(ReadBackBuffer(), 4, 4, passed ? secondBytes : firstBytes, 0));
                // The depth moves only if the test passed and writes are on. Less-equal with
                // writes at 0.25 leaves 0.25; at 0.75 it fails and 0.5 stays, as it does for every
                // draw without writes.
                EXPECT_NEAR(ReadDepth(4, 4), passed && write != 0 ? z : 0.5f, 1e-5f);
            }
        }
    }
}

// Each case seeds depth and stencil with one draw, then draws once more with its own key and
// reference and reads the stencil left behind.
TEST_F(DeviceDepthStencilTest, EachStencilOperationOnFailDepthFailAndPass)
{
    RenderingPipelineStateBase* state = MakeState(MakeShaders());
    struct Case
    {
        const char* name;
        DepthStencilKey key;
        u32 reference;
        float z; // 0.75 fails a less-equal depth test against the 0.25 there
        u8 expected;
    };
    // The stencil holds 5 and the depth 0.25 before each case.
    const Case cases[] = {
        {"pass, keep", MakeDepthStencilKey(0, 0), 9, 0.5f, 5},
        {"pass, zero", MakeDepthStencilKey(0, 0, 0, 0, 0, 1), 9, 0.5f, 0},
        {"pass, replace", MakeDepthStencilKey(0, 0, 0, 0, 0, 2), 9, 0.5f, 9},
        {"stencil fail, keep", MakeDepthStencilKey(0, 0, 4, 0, 0, 2), 5, 0.5f, 5},
        {"stencil fail, zero", MakeDepthStencilKey(0, 0, 4, 1, 0, 2), 5, 0.5f, 0},
        {"stencil fail, replace", MakeDepthStencilKey(0, 0, 1, 2, 0, 1), 9, 0.5f, 9},
        {"depth fail, keep", MakeDepthStencilKey(2, 0, 0, 0, 0, 2), 9, 0.75f, 5},
        {"depth fail, zero", MakeDepthStencilKey(2, 0, 0, 0, 1, 2), 9, 0.75f, 0},
        {"depth fail, replace", MakeDepthStencilKey(2, 0, 0, 0, 2, 1), 9, 0.75f, 9},
        // The reference compares on the left: 4 >= 5 fails, 4 <= 5 passes.
        {"greater-equal fails", MakeDepthStencilKey(0, 0, 3, 1, 0, 2), 4, 0.5f, 0},
        {"less-equal passes", MakeDepthStencilKey(0, 0, 2, 1, 0, 2), 4, 0.5f, 4},
        // Masks: only the low four bits are written, and compared.
        {"write mask", MakeDepthStencilKey(0, 0, 0, 0, 0, 2, 0xFF, 0x0F), 0xFF, 0.5f, 0x0F},
        {"read mask", MakeDepthStencilKey(0, 0, 1, 1, 0, 2, 0x0F), 0x15, 0.5f, 0x15},
    };
    for (const Case& c : cases)
    {
        // The reference is not part of the key, but glStencilFunc takes function, reference and
        // mask together. Running both orders checks that setting either one keeps the other.
        for (bool referenceAfterState : {false, true})
        {
            SCOPED_TRACE(::testing::Message()
                         << c.name << (referenceAfterState ? ", reference set after" : ""));
            m_device.ClearFrame(0, 0, 0, 1);
            m_device.SetStencilRef(5);
            // Pass operation replace writes the reference 5, and depth always with writes stores
            // 0.25, so both planes are known before the case begins.
            UseDepthStencil(MakeDepthStencilKey(0, 1, 0, 0, 0, 2));
            DrawFullScreen(state, Bgra(255, 255, 255, 255), 0.25f);
            // Fatal, since the expected values are worked out from a stored 5 and mean nothing
            // without it.
            ASSERT_EQ(ReadStencil(4, 4), 5);

            if (!referenceAfterState)
                m_device.SetStencilRef(c.reference);
            UseDepthStencil(c.key);
            if (referenceAfterState)
                m_device.SetStencilRef(c.reference);
            DrawFullScreen(state, Bgra(0, 255, 0, 255), c.z);
            EXPECT_EQ(ReadStencil(4, 4), c.expected);
        }
    }
}

TEST_F(DeviceDepthStencilTest, TheTableHoldsEachDepthFunctionWithAndWithoutWrites)
{
    for (u32 mode = 0; mode < RenderingDeviceBase::kDepthModes; ++mode)
    {
        for (u32 variant = 0; variant < RenderingDeviceBase::kDepthWriteVariants; ++variant)
        {
            m_device.SelectDepthStencilState(mode, variant);
            const DepthStencilStateBase* state = m_device.GetCurrentDepthStencilState();
            ASSERT_NE(state, nullptr);
            // {mode, 0, variant, 0, ...}: stencil off, masks 0.
            const DepthStencilKey expected =
                MakeDepthStencilKey(static_cast<u8>(mode), static_cast<u8>(variant), 0, 0, 0, 0, 0, 0);
            EXPECT_EQ(DepthStencilKey::Compare(state->GetKey(), expected), 0);
        }
    }
    // Outside the table: nothing changes.
    const DepthStencilStateBase* before = m_device.GetCurrentDepthStencilState();
    // Each call has one index outside and one inside the table, so the two bounds are checked
    // separately. The pointer compared is the state from the last pair of the loop.
    m_device.SelectDepthStencilState(5, 0);
    m_device.SelectDepthStencilState(0, 2);
    EXPECT_EQ(m_device.GetCurrentDepthStencilState(), before);
}
} // namespace
