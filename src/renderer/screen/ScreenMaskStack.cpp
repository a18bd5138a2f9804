// The UI's nested stencil masks. Render thread only.
#include "renderer/screen/ScreenMaskStack.h"

#include "core/log/GameConsole.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/states/DepthStencilKey.h"
#include "rendercore/states/DepthStencilState.h"
#include "renderer/VornexRenderer.h"

namespace
{
// Compare-table and stencil-operation-table indices of the keys.
constexpr u8 kMaskCompareAlways = 0;
constexpr u8 kMaskCompareEqual = 1;
constexpr u8 kMaskOperationZero = 1;
constexpr u8 kMaskOperationReplace = 2;
// Every mask draw compares with and writes all ones; the masks choose bits.
constexpr u32 kMaskStencilReference = 255;
const Vector kMaskColour(1.0f, 1.0f, 1.0f, 1.0f);
// The default depth-stencil table entry: depth and stencil off.
constexpr u32 kMaskDefaultDepthMode = 0;
constexpr u32 kMaskDefaultDepthVariant = 0;

u8 MaskBit(u32 level)
{
    return static_cast<u8>(1u << level);
}

DepthStencilKey MaskKey(u8 function, u8 readMask, u8 writeMask, u8 passOperation)
{
    DepthStencilKey key;
    key.stencilFunction = function;
    key.stencilReadMask = readMask;
    key.stencilWriteMask = writeMask;
    key.stencilPassOperation = passOperation;
    return key;
}

// Level 0 marks its bit wherever its rectangle is drawn; a deeper level only
// where the level below is marked, so nested masks intersect.
DepthStencilKey MaskWriteKey(u32 level)
{
    if (level == 0)
        return MaskKey(kMaskCompareAlways, 0xFF, MaskBit(0), kMaskOperationReplace);
    return MaskKey(kMaskCompareEqual, MaskBit(level - 1), MaskBit(level), kMaskOperationReplace);
}

// Draws pass where the level's bit is set.
DepthStencilKey MaskTestKey(u32 level)
{
    return MaskKey(kMaskCompareEqual, MaskBit(level), 0, 0);
}

// Unmarks the level's bit only, so the levels below keep theirs.
DepthStencilKey MaskClearKey(u32 level)
{
    return MaskKey(kMaskCompareEqual, MaskBit(level), MaskBit(level), kMaskOperationZero);
}

void ReleaseMaskState(DepthStencilStateBase*& state)
{
    if (state != nullptr)
        state->Release();
    state = nullptr;
}
} // namespace

ScreenMaskStack& GetScreenMaskStack()
{
    static ScreenMaskStack stack;
    return stack;
}

void ScreenMaskStack::CreateStates(RenderingDeviceBase& device)
{
    for (u32 level = 0; level < kMaxLevels; ++level)
    {
        if (m_write[level] == nullptr)
            m_write[level] = device.GetDepthStencilState(MaskWriteKey(level));
        if (m_test[level] == nullptr)
            m_test[level] = device.GetDepthStencilState(MaskTestKey(level));
        if (m_clear[level] == nullptr)
            m_clear[level] = device.GetDepthStencilState(MaskClearKey(level));
    }
}

void ScreenMaskStack::ReleaseStates()
{
    for (u32 level = 0; level < kMaxLevels; ++level)
    {
        ReleaseMaskState(m_write[level]);
        ReleaseMaskState(m_test[level]);
        ReleaseMaskState(m_clear[level]);
    }
}

void ScreenMaskStack::DrawLevel(const Matrix& level, DepthStencilStateBase* state)
{
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    device.SetStencilRef(kMaskStencilReference);
    device.SetDepthStencilState(state);
    ScreenQuadBatch& batch = renderer.GetQuadBatch(0);
    renderer._SetQuadBatchState(batch, 0, VornexRenderer::kUIKindStencilOnly, nullptr, 0, nullptr, 0);
    renderer._AddQuad(batch, level, kMaskColour, false, Vector2{1.0f, 1.0f}, Vector2{0.0f, 0.0f});
    renderer._FlushQuadBatch(batch);
}

void ScreenMaskStack::Push(const Matrix& transform, const Vector& size)
{
    if (m_refusedLevels > 0 || m_transforms.size() >= kMaxLevels)
    {
        ++m_refusedLevels;
        GameConsole::PrintErrorMessage(kChannelRenderer, "Screen mask stack is full (%u levels)", kMaxLevels);
        return;
    }
    VornexRenderer& renderer = GetVornexRenderer();
    // What is pending was added under the stencil state in force until now.
    renderer._FlushAllQuadBatches();
    if (m_transforms.empty())
        renderer.GetDevice().ClearStencil();
    Matrix scale;
    scale.LoadScale(size);
    Matrix level;
    level.Mul(transform, scale); // the scale acts first
    m_transforms.push_back(level);
    const u32 index = static_cast<u32>(m_transforms.size()) - 1;
    DrawLevel(level, m_write[index]);
    renderer.GetDevice().SetStencilRef(kMaskStencilReference);
    renderer.GetDevice().SetDepthStencilState(m_test[index]);
}

void ScreenMaskStack::Pop()
{
    if (m_refusedLevels > 0)
    {
        --m_refusedLevels;
        return;
    }
    if (m_transforms.empty())
    {
        GameConsole::PrintWarningMessage(kChannelRenderer, "Screen mask stack popped while empty");
        return;
    }
    VornexRenderer& renderer = GetVornexRenderer();
    renderer._FlushAllQuadBatches();
    const u32 index = static_cast<u32>(m_transforms.size()) - 1;
    DrawLevel(m_transforms.back(), m_clear[index]);
    m_transforms.pop_back();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    device.SetStencilRef(kMaskStencilReference);
    if (m_transforms.empty())
        device.SelectDepthStencilState(kMaskDefaultDepthMode, kMaskDefaultDepthVariant);
    else
        device.SetDepthStencilState(m_test[index - 1]);
}
