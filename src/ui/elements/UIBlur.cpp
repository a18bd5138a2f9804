#include "ui/elements/UIBlur.h"

#include "core/log/GameConsole.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"
#include "renderer/post/PostProcessor.h"
#include "renderer/screen/KeptDepthStencilState.h"
#include "ui/UIElementCommands.h"
#include "ui/elements/UIScreenRegion.h"

#include <cmath>

namespace
{
// Below this effects quality level a dark translucent panel stands in for
// the blur.
constexpr u32 kBlurMinimumQualityLevel = 2;
constexpr float kBlurStandInShade = 0.02f;
constexpr float kBlurStandInAlpha = 0.84f;
// The device's phase around blur composition draws, and the sampler mode
// the blurred image is read with.
constexpr u32 kBlurRenderPhase = 25;
constexpr u32 kBlurSamplerMode = 11;
constexpr i32 kBlurTechnique = 3;
constexpr i32 kBlurSaturationTechnique = 4;
constexpr float kBlurSaturationTolerance = 0.001f;
// Every pass blurs the region once more on every frame the panel is drawn,
// so a script's or recipe's count is held to a few: at least the one that
// copies the region in, at most what still looks different.
constexpr i32 kBlurMinimumPassCount = 1;
constexpr i32 kBlurMaximumPassCount = 8;
// The clamp is logged once per panel: a panel set up every frame would
// otherwise fill the log.
i32 ClampBlurPassCount(i32 passCount, bool& logged)
{
    if (passCount >= kBlurMinimumPassCount && passCount <= kBlurMaximumPassCount)
        return passCount;
    const i32 clamped = passCount < kBlurMinimumPassCount ? kBlurMinimumPassCount : kBlurMaximumPassCount;
    if (!logged)
        GameConsole::PrintWarningMessage(kChannelEngine,
                                         "UIBlur pass count %d is out of range [%d..%d]; %d is used",
                                         passCount, kBlurMinimumPassCount, kBlurMaximumPassCount, clamped);
    logged = true;
    return clamped;
}
} // namespace

UIBlur::UIBlur()
{
    SetLuaClassName("UIBlur");
    UIElementRenderState& render = RenderState();
    render.blendMode = BLEND_NONE;
    render.drawTechnique = kBlurTechnique;
    // Both copies of the flag word: the render copy directly, the game copy
    // with its command.
    render.flags |= UIFLAG_DRAWPENDINGUIELEMENTSBEFORE;
    RaiseFlag(UIFLAG_DRAWPENDINGUIELEMENTSBEFORE);
}

void UIBlur::SetBlurParams(float softness, i32 passCount)
{
    RenderTaskWriter writer =
        BeginCommand(&UIBlur::_OnRenderCommand, kUIBlurCommandFirst, sizeof(float) + sizeof(i32));
    writer.Write(softness);
    writer.Write(ClampBlurPassCount(passCount, m_passCountClampLogged));
}

void UIBlur::SetSaturation(float saturation)
{
    BeginCommand(&UIBlur::_OnRenderCommand, kUIBlurCommandFirst + 1, sizeof(float)).Write(saturation);
}

void UIBlur::_OnRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (UIElement* element = reader.ReadPointer<UIElement>())
        static_cast<UIBlur*>(element)->_ExecuteRenderCommand(kind, reader);
}

void UIBlur::_ExecuteRenderCommand(u32 kind, RenderTaskReader& reader)
{
    if (kind == kUIBlurCommandFirst)
    {
        m_renderSoftness = reader.Read<float>();
        m_renderPassCount = reader.Read<i32>();
        return;
    }
    if (kind == kUIBlurCommandFirst + 1)
    {
        m_renderSaturation = reader.Read<float>();
        if (GetVornexRenderer().GetEffectsQualityLevel() >= kBlurMinimumQualityLevel)
            RenderState().drawTechnique = std::fabs(m_renderSaturation - 1.0f) > kBlurSaturationTolerance
                                              ? kBlurSaturationTechnique
                                              : kBlurTechnique;
        return;
    }
    UIElement::_ExecuteRenderCommand(kind, reader);
}

void UIBlur::Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity)
{
    VornexRenderer& renderer = GetVornexRenderer();
    const UIElementRenderState& render = RenderState();
    // Without the blur's passes (their shaders not loaded, or their states
    // gone with the device objects) the stand-in is drawn too: the panel
    // dims the screen behind it instead of showing it unblurred.
    if (renderer.GetEffectsQualityLevel() < kBlurMinimumQualityLevel ||
        !GetPostProcessor().IsEntryReady(kPostEntryGaussBlur))
    {
        // Blended over what lies behind, whatever the blur's own blend mode
        // (none): the stand-in is meant to be see-through.
        _AddFlatQuad(
            anchoredMatrix,
            Vector(kBlurStandInShade, kBlurStandInShade, kBlurStandInShade, color.w * kBlurStandInAlpha),
            parity, BLEND_ALPHA, VornexRenderer::kUIKindColour);
        return;
    }
    renderer._BlurScreenRect(m_renderSoftness, m_renderPassCount,
                             UIScreenRegionOf(anchoredMatrix, render.size));
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    KeptDepthStencilState depthStencil(device);
    device.BeginRenderPhase(kBlurRenderPhase, nullptr, 0);
    depthStencil.Restore();
    const Vector pixelConstant = render.drawTechnique == kBlurSaturationTechnique
                                     ? Vector(m_renderSaturation, 0.0f, 0.0f, 0.0f)
                                     : Vector(0.0f, 0.0f, 0.0f, 0.0f);
    _DrawRect(anchoredMatrix, color, parity, renderer._GetBlurTexture(), kBlurSamplerMode,
              Vector(1.0f, 1.0f, 1.0f, 1.0f), Vector(0.0f, 0.0f, 0.0f, 0.0f), pixelConstant);
    device.EndRenderPhase(kBlurRenderPhase);
}
