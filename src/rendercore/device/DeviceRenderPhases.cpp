// The render phases: every pass opens a numbered phase that binds its
// targets, depth surface and input textures, sets sRGB writing and the
// viewport and clears what it clears; closing it copies or restores what the
// phase needs. Also the callers' targets and the scene copies.
//
// The phases keep the renderer's numbers and the order of its calls. Two
// rules of the interface they were written for hold here too:
// - binding colour target 0 makes the viewport the whole of that target
//   (the phases that set a viewport set it afterwards);
// - a clear covers the viewport rectangle only, and stores the packed
//   A8R8G8B8 colour as it is: sRGB writing does not apply to clears.
#include "rendercore/RenderingTarget.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/DeviceDrawObserver.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"

#include <algorithm>

namespace
{
// Sampler modes of the phases: clamp and point, wrap and bilinear, clamp
// and bilinear.
constexpr u32 kPhaseClampPoint = 3;
constexpr u32 kPhaseWrapLinear = 4;
constexpr u32 kPhaseClampLinear = 7;
constexpr u32 kPhaseBlack = 0x00000000u;
constexpr u32 kPhaseWhite = 0xFFFFFFFFu;
constexpr u32 kPhaseClearAll = RenderingDeviceDirectXPC::kClearTarget |
                               RenderingDeviceDirectXPC::kClearZBuffer |
                               RenderingDeviceDirectXPC::kClearStencil;
constexpr u32 kPhaseCubeFaces = 6;

// Four floats clamped to 0..1, scaled to 255 (truncated) and packed as
// A8R8G8B8; null is black.
u32 PackPhaseColour(const float* colour)
{
    if (colour == nullptr)
        return kPhaseBlack;
    u32 channels[4];
    for (int i = 0; i < 4; ++i)
    {
        float value = colour[i];
        if (!(value > 0.0f)) // NaN too
            value = 0.0f;
        value = std::min(value, 1.0f);
        // The input order is red, green, blue, alpha. For example 1, 0.5, 0, 1 becomes 255, 127,
        // 0, 255 and packs to 0xFFFF7F00.
        channels[i] = static_cast<u32>(value * 255.0f);
    }
    return (channels[3] << 24) | (channels[0] << 16) | (channels[1] << 8) | channels[2];
}

// Describes a caller's target in the form the attachment state uses. A null target or one without
// a surface gives a default surface, which callers treat as nothing to attach. The aspect keeps
// its default when the texture's format has no entry among the target formats.
GlRenderSurface PhaseSurfaceOf(RenderingTarget* target)
{
    GlRenderSurface surface;
    if (target == nullptr || target->GetSurface() == 0)
        return surface;
    surface.name = target->GetSurface();
    surface.width = target->GetWidth();
    surface.height = target->GetHeight();
    surface.kind = GlRenderSurface::kTexture;
    GlTargetFormat storage;
    if (GlFindTargetFormat(target->GetTexture()->GetFormat(), storage))
        surface.aspect = storage.aspect;
    return surface;
}
} // namespace

// ---- Attachment state -------------------------------------------------------

const GlRenderSurface& RenderingDeviceDirectXPC::GetBoundColourSurface(u32 index) const
{
    // The result is a reference, so the empty surface must outlive the call; an index past the
    // last colour target gets this one.
    static const GlRenderSurface kNoSurface;
    return index < GlTargetFramebuffer::kColourTargets ? m_boundColour[index] : kNoSurface;
}

GlRenderSurface RenderingDeviceDirectXPC::GetBackBufferSurface() const
{
    GlRenderSurface surface;
    // The frame may be drawn into a framebuffer other than m_backBuffer's. There is then no
    // texture to describe, and the invalid surface tells callers to go through m_frameFramebuffer
    // instead.
    if (m_frameFramebuffer == 0 || m_frameFramebuffer != m_backBuffer.Framebuffer())
        return surface;
    surface.name = m_backBuffer.ColourTexture();
    surface.width = m_backBuffer.Width();
    surface.height = m_backBuffer.Height();
    surface.kind = GlRenderSurface::kTexture;
    return surface;
}

// Records a colour attachment; GL sees it at the next ApplyTargets. Index 0 also resets the
// viewport at once, so a phase that wants a smaller viewport must set it after this call.
void RenderingDeviceDirectXPC::SetColourSurface(u32 index, const GlRenderSurface& surface)
{
    if (index >= GlTargetFramebuffer::kColourTargets)
        return;
    m_boundColour[index] = surface;
    if (index != 0)
        return;
    // Binding anything to slot 0 ends drawing through a foreign framebuffer.
    // SetBackBufferAsColour0 therefore raises the flag after its own call to this method, not
    // before.
    m_boundForeignBackBuffer = false;
    if (surface.IsValid())
    {
        // The rectangle is stored as well as sent on, because the base SetViewport does nothing
        // without a context. An invalid surface leaves the previous viewport in place.
        StoreViewport(0, 0, surface.width, surface.height);
        RenderingDeviceDirectXBase::SetViewport(0, 0, surface.width, surface.height, 0.0f, 1.0f);
    }
}

void RenderingDeviceDirectXPC::SetBackBufferAsColour0()
{
    SetColourSurface(0, GetBackBufferSurface());
    // With m_frameFramebuffer at 0 there is no framebuffer to draw into, so slot 0 just stays
    // empty and the viewport is left as it was.
    if (!m_boundColour[0].IsValid() && m_frameFramebuffer != 0)
    {
        // A swap chain's back buffer is drawn through its own framebuffer,
        // with its own depth.
        m_boundForeignBackBuffer = true;
        StoreViewport(0, 0, m_frameBackBufferWidth, m_frameBackBufferHeight);
        RenderingDeviceDirectXBase::SetViewport(0, 0, m_frameBackBufferWidth, m_frameBackBufferHeight, 0.0f,
                                                1.0f);
    }
}

void RenderingDeviceDirectXPC::SetDepthSurface(const GlRenderSurface& surface)
{
    // Recorded only; ApplyTargets has to follow before the change affects drawing or clearing.
    m_boundDepth = surface;
}

void RenderingDeviceDirectXPC::ApplyTargets()
{
    if (!HasDevice())
        return;
    // On this path the recorded colour and depth surfaces are not used: a depth surface set for
    // the phase has no effect while the foreign framebuffer is bound.
    if (m_boundForeignBackBuffer)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, m_frameFramebuffer);
        return;
    }
    m_targetFramebuffer.Bind(m_boundColour, m_boundDepth);
}

void RenderingDeviceDirectXPC::SetSrgbWrite(bool enabled)
{
    // Kept even without a context. ClearBoundTargets reads it to know whether sRGB writing has to
    // be switched off and on again around a clear.
    m_srgbWrite = enabled;
    if (!HasDevice())
        return;
    if (enabled)
        glEnable(GL_FRAMEBUFFER_SRGB);
    else
        glDisable(GL_FRAMEBUFFER_SRGB);
}

// Clears what ApplyTargets last bound, inside the current viewport, and puts back the GL state it
// touches. Values for buffers not named in flags are ignored, so callers pass any depth or stencil
// with a colour-only clear.
void RenderingDeviceDirectXPC::ClearBoundTargets(u32 flags, u32 colour, float depth, u8 stencil)
{
    if (!HasDevice() || (flags & kPhaseClearAll) == 0)
        return;
    if (m_drawObserver != nullptr)
        m_drawObserver->OnClear(flags & kPhaseClearAll, colour, depth, stencil, true);
    // Read from GL rather than from the device's own records, so that the state restored at the
    // end is exactly what the last draw left, whichever code set it.
    GLint viewport[4] = {};
    GLint scissorBox[4] = {};
    GLboolean colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean depthMask = GL_TRUE;
    GLint frontStencilMask = 0xFF;
    GLint backStencilMask = 0xFF;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &frontStencilMask);
    glGetIntegerv(GL_STENCIL_BACK_WRITEMASK, &backStencilMask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);

    // GL clears the scissor box, the renderer's interface the viewport.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
    // With conversion on, a channel of 0x80 would be stored as about 0xBC, since 128 / 255 would
    // be taken for a linear value.
    if (m_srgbWrite)
        glDisable(GL_FRAMEBUFFER_SRGB);
    GLbitfield buffers = 0;
    if ((flags & kClearTarget) != 0)
    {
        // glClear obeys the write masks. Channels masked off by an earlier draw would keep their
        // old contents without this; depth and stencil below need the same treatment.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(static_cast<float>((colour >> 16) & 0xFF) / 255.0f,
                     static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>(colour >> 24) / 255.0f);
        buffers |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & kClearZBuffer) != 0)
    {
        glDepthMask(GL_TRUE);
        glClearDepth(depth);
        buffers |= GL_DEPTH_BUFFER_BIT;
    }
    if ((flags & kClearStencil) != 0)
    {
        // This sets the mask of both faces at once, while the saved masks may differ, which is why
        // they are restored face by face.
        glStencilMask(0xFF);
        glClearStencil(stencil);
        buffers |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(buffers);

    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    glDepthMask(depthMask);
    glStencilMaskSeparate(GL_FRONT, static_cast<GLuint>(frontStencilMask));
    glStencilMaskSeparate(GL_BACK, static_cast<GLuint>(backStencilMask));
    glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
    if (!scissor)
        glDisable(GL_SCISSOR_TEST);
    if (m_srgbWrite)
        glEnable(GL_FRAMEBUFFER_SRGB);
}

void RenderingDeviceDirectXPC::SetPhaseTexture(u32 stage, u32 target, u32 samplerMode)
{
    // The target number indexes the table unchecked, so it must be one of the kTarget values.
    SetTexture(stage, m_deviceTargets[target].texture, samplerMode);
}

void RenderingDeviceDirectXPC::SetBackBufferViewport()
{
    SetViewportSize(m_frameBackBufferWidth, m_frameBackBufferHeight);
}

GlRenderSurface RenderingDeviceDirectXPC::ScreenDepthChoice() const
{
    // Between the start and end of phase 14 the back buffer's own depth wins. Otherwise the screen
    // depth is used if it exists, and the main depth stands in when it does not.
    if (m_backBufferDepthActive)
        return m_deviceTargets[kTargetBackBufferDepth].surface;
    if (m_deviceTargets[kTargetScreenDepth].surface.IsValid())
        return m_deviceTargets[kTargetScreenDepth].surface;
    return m_deviceTargets[kTargetMainDepth].surface;
}

// ---- Phases -----------------------------------------------------------------

void RenderingDeviceDirectXPC::BindCompositionTextures(u32 stage0Target)
{
    // Stage 0 is the one input that varies: the diffuse target when phases 1 and 2 open, the first
    // reduced target once phase 26 has ended. Stage 1 is left to the caller.
    SetPhaseTexture(0, stage0Target, kPhaseClampLinear);
    SetPhaseTexture(5, kTargetAmbientCube, kPhaseWrapLinear);
    SetPhaseTexture(6, kTargetLight, kPhaseClampLinear);
    SetPhaseTexture(9, kTargetExtra, kPhaseClampLinear);
    SetPhaseTexture(10, kTargetDepthTexture, kPhaseClampPoint);
    SetPhaseTexture(11, kTargetShadowDummy, kPhaseClampPoint);
    SetPhaseTexture(12, kTargetShadowMap, kPhaseClampLinear);
}

void RenderingDeviceDirectXPC::EnsureBackBufferDepth()
{
    // Raised before the early return, so ScreenDepthChoice picks this surface even when no
    // allocation is needed.
    m_backBufferDepthActive = true;
    DeviceTarget& depth = m_deviceTargets[kTargetBackBufferDepth];
    if (depth.surface.IsValid() && m_frameBackBufferWidth <= m_backBufferDepthWidth &&
        m_frameBackBufferHeight <= m_backBufferDepthHeight)
        return;
    // Grown only: a window that changes size does not reallocate it every
    // frame.
    m_backBufferDepthWidth = std::max(m_backBufferDepthWidth, m_frameBackBufferWidth);
    // Each side grows on its own: 1920 x 1080 followed by a 1600 x 1200 back buffer gives 1920 x
    // 1200. A depth surface larger than the colour target is fine, whereas a smaller one would
    // clip the drawing.
    m_backBufferDepthHeight = std::max(m_backBufferDepthHeight, m_frameBackBufferHeight);
    // The recorded binding would otherwise still name the surface about to be released, and the
    // next ApplyTargets would attach a dead name.
    if (m_boundDepth == depth.surface)
        m_boundDepth = GlRenderSurface();
    ReleaseDeviceTarget(depth);
    CreateDepthSurface(depth, m_backBufferDepthWidth, m_backBufferDepthHeight);
}

// Clears in up to two steps, then binds the layout the G-buffer is drawn with: diffuse in slot 0,
// normal in 1, aux in 2 and, when depth cannot be read back from the depth buffer, a colour copy
// of depth in 3. EndRenderPhase(15) empties slots 1 and up again.
void RenderingDeviceDirectXPC::BeginGBufferPhase()
{
    const GlRenderSurface& depthColour = m_deviceTargets[kTargetDepthColour].surface;
    const bool linearDepth = m_depthReadMode == kDepthReadNone;
    if (linearDepth)
    {
        // Cleared alone, because glClear gives every bound colour target the same value: this one
        // needs white, aux and normal need black.
        SetColourSurface(0, depthColour);
        ApplyTargets();
        ClearBoundTargets(kClearTarget, kPhaseWhite, 0.0f, 0);
    }
    SetDepthSurface(m_deviceTargets[kTargetMainDepth].surface);
    SetColourSurface(0, m_deviceTargets[kTargetAux].surface);
    SetColourSurface(1, m_deviceTargets[kTargetNormal].surface);
    ApplyTargets();
    // Aux and normal in one clear; every G-buffer pixel overwrites the
    // diffuse target, which is never cleared.
    ClearBoundTargets(kPhaseClearAll, kPhaseBlack, 1.0f, 0);
    // Aux moves from slot 0 to slot 2 and diffuse takes its place. This happens after the clear,
    // which is how diffuse escapes it. Rebinding slot 0 resets the viewport, so the render-size
    // viewport is set last.
    SetColourSurface(0, m_deviceTargets[kTargetDiffuse].surface);
    SetColourSurface(2, m_deviceTargets[kTargetAux].surface);
    if (linearDepth)
        SetColourSurface(3, depthColour);
    ApplyTargets();
    SetViewportForTarget(kTargetRenderSize);
}

// Opens one pass of the post-processing chain. Phase 4 starts the chain and phase 5 continues it;
// an argument of 0 or 1 marks the last pass. EndPostProcessPhase relies on the two flags set here,
// so each call must be paired with it before the next.
void RenderingDeviceDirectXPC::BeginPostProcessPhase(u32 phase, u32 argument)
{
    const bool lastPass = argument <= 1;
    u32 renderWidth = 0;
    u32 renderHeight = 0;
    GetTargetSize(kTargetRenderSize, renderWidth, renderHeight);
    m_copyToBackBuffer =
        lastPass && (renderWidth != m_frameBackBufferWidth || renderHeight != m_frameBackBufferHeight);
    u32 target = kTargetAux;
    if (phase == 4)
    {
        // The chain runs between aux and light. Phase 4 writes aux, the first phase 5 reads aux
        // and writes light, the second reads light and writes aux, and so on. False means the
        // newest picture is in aux.
        m_pingPong = false;
        SetPhaseTexture(0, kTargetSceneColour, kPhaseClampLinear);
        SetPhaseTexture(1, kTargetReduced0, kPhaseClampLinear);
        SetPhaseTexture(2, kTargetNormal, kPhaseClampLinear);
    }
    else
    {
        // Each pass reads what the one before wrote.
        target = m_pingPong ? kTargetAux : kTargetLight;
        SetPhaseTexture(0, m_pingPong ? kTargetLight : kTargetAux, kPhaseClampLinear);
    }
    // No depth is attached during these passes; EndPostProcessPhase puts a depth surface back.
    SetDepthSurface(GlRenderSurface());
    if (lastPass && !m_copyToBackBuffer)
    {
        // Straight into the back buffer: its letterbox bars are cleared
        // (the whole back buffer, before the viewport shrinks to the
        // picture).
        const FrameConfiguration& frame = GetFrameConfiguration();
        SetBackBufferAsColour0();
        ApplyTargets();
        SetSrgbWrite(true);
        if (frame.letterboxWidth != m_frameBackBufferWidth ||
            frame.letterboxHeight != m_frameBackBufferHeight)
            ClearBoundTargets(kClearTarget, kPhaseBlack, 1.0f, 0);
        SetBackBufferViewport();
    }
    else
    {
        // Taken by the earlier passes, and by a last pass whose size differs from the back buffer:
        // rendering at 1280 x 720 for a 1920 x 1080 back buffer draws here first and is scaled
        // when the phase ends.
        SetColourSurface(0, m_deviceTargets[target].surface);
        ApplyTargets();
        SetSrgbWrite(m_lightTargetSrgb);
        SetViewportForTarget(kTargetRenderSize);
    }
    // Flipped after target and source are chosen, so from here on m_pingPong names the target this
    // pass writes, which is what EndPostProcessPhase and the next pass read.
    if (phase == 5)
        m_pingPong = !m_pingPong;
}

RenderingDeviceBase::TargetRect RenderingDeviceDirectXPC::BackBufferPictureRect() const
{
    const FrameConfiguration& frame = GetFrameConfiguration();
    TargetRect picture;
    picture.right = static_cast<i32>(m_frameBackBufferWidth);
    picture.bottom = static_cast<i32>(m_frameBackBufferHeight);
    // The bars are taken off both sides: a 1920 x 1080 back buffer with offsets 0 and 140 gives
    // left 0, top 140, right 1920, bottom 940. Without letterboxing the picture is the whole back
    // buffer.
    if (frame.letterboxOn != 0)
    {
        picture.left = frame.letterboxX;
        picture.top = frame.letterboxY;
        picture.right -= frame.letterboxX;
        picture.bottom -= frame.letterboxY;
    }
    return picture;
}

void RenderingDeviceDirectXPC::EndPostProcessPhase()
{
    // Either an earlier pass, or a last pass already drawn into the back buffer. The colour target
    // stays bound and just the main depth returns.
    if (!m_copyToBackBuffer)
    {
        SetDepthSurface(m_deviceTargets[kTargetMainDepth].surface);
        ApplyTargets();
        return;
    }
    m_copyToBackBuffer = false;
    const FrameConfiguration& frame = GetFrameConfiguration();
    // Slot 0 is bound before the clear because this sets the viewport to the whole back buffer, so
    // the clear reaches the bars too.
    SetBackBufferAsColour0();
    ApplyTargets();
    SetSrgbWrite(true);
    if (frame.letterboxWidth != m_frameBackBufferWidth || frame.letterboxHeight != m_frameBackBufferHeight)
        ClearBoundTargets(kClearTarget, kPhaseBlack, 1.0f, 0);
    SetBackBufferViewport();
    const TargetRect destination = BackBufferPictureRect();
    const GlRenderSurface& source = m_deviceTargets[m_pingPong ? kTargetLight : kTargetAux].surface;
    if (m_boundForeignBackBuffer)
    {
        // The foreign framebuffer has no surface that StretchRect could take, so the blit goes to
        // the framebuffer by name.
        const i32 from[4] = {0, 0, static_cast<i32>(source.width), static_cast<i32>(source.height)};
        const i32 to[4] = {destination.left, destination.top, destination.right, destination.bottom};
        m_targetFramebuffer.BlitToFramebuffer(source, from, m_frameFramebuffer, to, true);
    }
    else
    {
        StretchRect(source, nullptr, m_boundColour[0], &destination, true);
    }
    SetDepthSurface(m_deviceTargets[kTargetScreenDepth].surface);
    ApplyTargets();
}

void RenderingDeviceDirectXPC::CopySceneColourToBackBuffer()
{
    const GlRenderSurface& source = m_deviceTargets[kTargetSceneColour].surface;
    // Without a frame open or a scene colour target there is nothing to copy, and the bound
    // targets are left alone.
    if (!HasDevice() || m_frameFramebuffer == 0 || !source.IsValid())
        return;
    // The picture's rectangle of the back buffer, as the last
    // post-processing pass fills it.
    const TargetRect picture = BackBufferPictureRect();
    const i32 to[4] = {picture.left, picture.top, picture.right, picture.bottom};
    const i32 from[4] = {0, 0, static_cast<i32>(source.width), static_cast<i32>(source.height)};
    const GlRenderSurface backBuffer = GetBackBufferSurface();
    // The scene colour holds linear colour (or sRGB bytes at low dynamic
    // range): converted, it shows as the post-processing passes would draw
    // it through sRGB writing.
    if (backBuffer.IsValid())
        m_targetFramebuffer.Blit(source, from, backBuffer, to, true, true);
    else
        m_targetFramebuffer.BlitToFramebuffer(source, from, m_frameFramebuffer, to, true, true);
    // The blit binds framebuffers of its own choosing; this brings back the recorded targets so
    // that later draws land where they did before.
    ApplyTargets();
}

// Opens a phase. The order inside a case matters: surfaces are recorded, ApplyTargets binds them,
// the viewport is set, and only then is anything cleared, because a clear reaches the bound
// targets within the viewport. Input textures come last, on stages emptied at the top.
void RenderingDeviceDirectXPC::BeginRenderPhase(u32 phase, const float* clearColour, u32 argument)
{
    if (m_drawObserver != nullptr)
        m_drawObserver->OnRenderPhase(phase, true);
    if (!HasDevice())
        return;
    // The target of this phase may have been an input of an earlier one. Sampling a texture while
    // drawing into it is undefined in GL, so every stage is emptied before targets are bound.
    UnbindAllTextures();
    SelectDepthStencilState(0, 0);
    const bool lowDynamicRange = GetFrameConfiguration().lowDynamicRange != 0;
    const u32 colour = PackPhaseColour(clearColour);
    const GlRenderSurface none;
    const GlRenderSurface& mainDepth = m_deviceTargets[kTargetMainDepth].surface;
    switch (phase)
    {
    case 1:
    case 2:
        SetColourSurface(0, m_deviceTargets[kTargetSceneColour].surface);
        SetDepthSurface(mainDepth);
        ApplyTargets();
        SetSrgbWrite(lowDynamicRange);
        SetViewportForTarget(kTargetRenderSize);
        // Phase 1 keeps the depth and stencil already in the main depth surface; phase 2 starts
        // all three afresh.
        ClearBoundTargets(phase == 1 ? kClearTarget : kPhaseClearAll, colour, 1.0f, 0);
        BindCompositionTextures(kTargetDiffuse);
        SetPhaseTexture(1, kTargetAux, kPhaseClampLinear);
        break;
    case 4:
    case 5:
        BeginPostProcessPhase(phase, argument);
        break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 26:
    {
        // The reduced-size passes: glow source, the two blur directions
        // (9 and 10 blur a region of the screen), the field-of-vision blur.
        u32 target = kTargetReduced0;
        // Phases 6 and 26 keep these defaults and shrink the scene colour into the first reduced
        // target. Phases 7 and 9 go from the first to the second, phases 8 and 10 from the second
        // back to the first, so the result of each pair ends up in the first.
        u32 source = kTargetSceneColour;
        if (phase == 7 || phase == 9)
        {
            target = kTargetReduced1;
            source = kTargetReduced0;
        }
        else if (phase == 8 || phase == 10)
        {
            source = kTargetReduced1;
        }
        // Phase 9 blurs what is on screen, so its source is filled first with that region of the
        // back buffer. The region's fractions apply to the letterboxed picture, hence its size and
        // offsets. StretchRect does nothing if the back buffer has no surface of its own.
        if (phase == 9)
        {
            const FrameConfiguration& frame = GetFrameConfiguration();
            TargetRect from;
            TargetRect to;
            ComputeCopyRects(GetNormalizedRegion(), from, to, static_cast<i32>(frame.letterboxWidth),
                             static_cast<i32>(frame.letterboxHeight), frame.letterboxX, frame.letterboxY);
            StretchRect(GetBackBufferSurface(), &from, m_deviceTargets[kTargetReduced0].surface, &to, true);
        }
        SetColourSurface(0, m_deviceTargets[target].surface);
        SetDepthSurface(none);
        ApplyTargets();
        SetSrgbWrite(lowDynamicRange);
        SetViewportForTarget(kTargetReducedSize);
        SetPhaseTexture(0, source, kPhaseClampLinear);
        break;
    }
    case 11:
    case 12:
    case 16:
        SetColourSurface(0, m_deviceTargets[kTargetLight].surface);
        SetDepthSurface(mainDepth);
        ApplyTargets();
        SetSrgbWrite(m_lightTargetSrgb);
        SetViewportForTarget(kTargetRenderSize);
        // Phase 11 starts from white and clears depth and stencil as well. Phases 12 and 16 start
        // from black and leave the depth surface's contents for their draws to test against.
        if (phase == 11)
            ClearBoundTargets(kPhaseClearAll, kPhaseWhite, 1.0f, 0);
        else
            ClearBoundTargets(kClearTarget, kPhaseBlack, 1.0f, 0);
        if (phase == 16)
        {
            SetPhaseTexture(5, kTargetAmbientCube, kPhaseWrapLinear);
            SetPhaseTexture(6, kTargetNormal, kPhaseClampPoint);
            SetPhaseTexture(10, kTargetDepthTexture, kPhaseClampPoint);
            SetPhaseTexture(12, kTargetShadowMap, kPhaseClampLinear);
        }
        break;
    case 13:
        SetColourSurface(0, m_deviceTargets[kTargetNormal].surface);
        SetDepthSurface(none);
        ApplyTargets();
        SetSrgbWrite(false);
        SetViewportForTarget(kTargetRenderSize);
        ClearBoundTargets(kClearTarget, kPhaseBlack, 1.0f, 0);
        // Bound after the clear; the light target is the source here, which is why the result goes
        // to the normal target.
        SetPhaseTexture(0, kTargetLight, kPhaseClampLinear);
        break;
    case 14:
        // Must come before the surface is read below, because it may release the old depth surface
        // and create another.
        EnsureBackBufferDepth();
        SetBackBufferAsColour0();
        SetDepthSurface(m_deviceTargets[kTargetBackBufferDepth].surface);
        ApplyTargets();
        SetSrgbWrite(true);
        SetBackBufferViewport();
        // The post-processing chain has drawn the picture already: only
        // depth and stencil start afresh.
        ClearBoundTargets(argument == kScreenPhaseKeepsPicture ? kClearZBuffer | kClearStencil
                                                               : kPhaseClearAll,
                          colour, 1.0f, 0);
        break;
    case 15:
        BeginGBufferPhase();
        break;
    case 17:
    {
        // Depth only: GL sizes a framebuffer by its smallest attachment, so
        // the 1 x 1 dummy colour target would clip the shadow map to one
        // texel; the shadow pass writes no colour.
        const u32 size = GetFrameConfiguration().shadowMapSize;
        // Slot 0 is emptied, which also leaves the viewport alone, so the shadow map's own size
        // has to be set explicitly before the clear.
        SetColourSurface(0, none);
        SetDepthSurface(m_deviceTargets[kTargetShadowMap].surface);
        ApplyTargets();
        SetViewportSize(size, size);
        ClearBoundTargets(kClearZBuffer, kPhaseBlack, 1.0f, 0);
        break;
    }
    case 19:
    case 20:
    case 21:
    {
        // Ambient occlusion: preparation, then two blur directions.
        const u32 target = phase == 19 ? kTargetSceneColour : phase == 20 ? kTargetExtra : kTargetLight;
        // The three passes form a chain: 19 writes scene colour, 20 reads it and writes extra, 21
        // reads extra and writes light. Phase 20 also reads what light held before phase 21
        // overwrites it. No pass samples its own target.
        SetColourSurface(0, m_deviceTargets[target].surface);
        SetDepthSurface(none);
        ApplyTargets();
        SetSrgbWrite(phase == 21 ? m_lightTargetSrgb : lowDynamicRange);
        SetViewportForTarget(kTargetRenderSize);
        if (phase == 19)
        {
            SetPhaseTexture(0, kTargetNormal, kPhaseClampPoint);
        }
        else if (phase == 20)
        {
            SetPhaseTexture(0, kTargetSceneColour, kPhaseClampPoint);
            SetPhaseTexture(1, kTargetLight, kPhaseClampPoint);
        }
        else
        {
            SetPhaseTexture(0, kTargetExtra, kPhaseClampPoint);
        }
        SetPhaseTexture(10, kTargetDepthTexture, kPhaseClampPoint);
        break;
    }
    case 22:
    {
        // One face of the ambient cube; without the cube (or with a face
        // number past the six) nothing is bound, but the viewport and the
        // clear still happen.
        GlRenderSurface face = m_deviceTargets[kTargetAmbientCube].surface;
        // Replacing the surface keeps an argument such as 6 from being attached; the face number
        // is then set to 0 instead of being narrowed to u8, where 256 would pass for face 0.
        if (argument >= kPhaseCubeFaces)
            face = GlRenderSurface();
        face.face = static_cast<u8>(argument < kPhaseCubeFaces ? argument : 0);
        SetColourSurface(0, face);
        SetDepthSurface(none);
        ApplyTargets();
        SetSrgbWrite(true);
        SetViewportSize(kAmbientCubeEdge, kAmbientCubeEdge);
        ClearBoundTargets(kClearTarget, colour, 0.0f, 0);
        break;
    }
    case 23:
    {
        const GlRenderSurface& screenDepth = m_deviceTargets[kTargetScreenDepth].surface;
        // Slot 0 sets the full back-buffer viewport, but SetBackBufferViewport runs before the
        // clear here, so the clear is limited to the viewport that call sets.
        SetBackBufferAsColour0();
        SetDepthSurface(screenDepth.IsValid() ? screenDepth : mainDepth);
        ApplyTargets();
        SetSrgbWrite(true);
        SetBackBufferViewport();
        ClearBoundTargets(kPhaseClearAll, kPhaseBlack, 1.0f, 0);
        break;
    }
    case 24:
        // No viewport call follows, so the clear covers the whole surface that slot 0 was bound
        // to. The depth surface stays as the previous phase left it.
        SetBackBufferAsColour0();
        ApplyTargets();
        SetSrgbWrite(false);
        ClearBoundTargets(kClearTarget, kPhaseBlack, 1.0f, 0);
        break;
    case 25:
        SetSrgbWrite(false);
        break;
    case 27:
        // Changes the depth surface alone: drawing goes on into the current colour target with a
        // fresh depth buffer, and the stencil is kept.
        SetDepthSurface(ScreenDepthChoice());
        ApplyTargets();
        ClearBoundTargets(kClearZBuffer, kPhaseBlack, 1.0f, 0);
        break;
    default:
        // 3, 18 and unknown numbers bind nothing.
        break;
    }
}

// Closes a phase by undoing the parts that would disturb the next one. Phases without a case need
// nothing, as the next BeginRenderPhase empties the texture stages and rebinds what it uses.
void RenderingDeviceDirectXPC::EndRenderPhase(u32 phase)
{
    if (m_drawObserver != nullptr)
        m_drawObserver->OnRenderPhase(phase, false);
    if (!HasDevice())
        return;
    switch (phase)
    {
    case 1:
    case 16:
    case 22:
        SetSrgbWrite(false);
        break;
    case 4:
    case 5:
        EndPostProcessPhase();
        break;
    case 10:
        BindScreenTargets();
        break;
    case 14:
        SetSrgbWrite(false);
        // From here ScreenDepthChoice goes back to the screen or main depth. The surface itself is
        // kept for the next phase 14.
        m_backBufferDepthActive = false;
        break;
    case 15:
        // Later phases set slot 0 alone, so anything left in slots 1 and up would still be
        // attached to their draws, and the normal and aux targets would be written while they are
        // being sampled. Slot 0 keeps the diffuse target until the next phase replaces it.
        for (u32 i = 1; i < GlTargetFramebuffer::kColourTargets; ++i)
            SetColourSurface(i, GlRenderSurface());
        ApplyTargets();
        break;
    case 17:
        // The shadow map is sampled by the lighting and composition phases, so it must not remain
        // attached as a depth surface.
        SetDepthSurface(GlRenderSurface());
        ApplyTargets();
        break;
    case 24:
    case 25:
        SetSrgbWrite(true);
        break;
    case 26:
        // Back to the composition of phase 1, which phase 26 runs inside.
        SetColourSurface(0, m_deviceTargets[kTargetSceneColour].surface);
        SetDepthSurface(m_deviceTargets[kTargetMainDepth].surface);
        ApplyTargets();
        SetSrgbWrite(true);
        SetViewportForTarget(kTargetRenderSize);
        BindCompositionTextures(kTargetReduced0);
        break;
    default:
        break;
    }
}

void RenderingDeviceDirectXPC::BindScreenTargets()
{
    if (!HasDevice())
        return;
    // Slot 0 comes first, since it resets the viewport that the last call sets.
    SetBackBufferAsColour0();
    SetDepthSurface(ScreenDepthChoice());
    ApplyTargets();
    SetSrgbWrite(true);
    SetBackBufferViewport();
}

// ---- Callers' targets and copies -------------------------------------------

void RenderingDeviceDirectXPC::BeginRenderTarget(RenderingTarget* target, RenderingTarget* depthTarget,
                                                 bool clearColour, const float* colour, u8 stencil,
                                                 bool clearDepth, float depth)
{
    // Runs even for a null target, so such a call still empties the texture stages. For a real
    // target it keeps the texture from being sampled while it is drawn into.
    UnbindAllTextures();
    if (target == nullptr || !HasDevice())
        return;
    SetColourSurface(0, PhaseSurfaceOf(target));
    SetDepthSurface(PhaseSurfaceOf(depthTarget));
    ApplyTargets();
    // Conversion follows the texture: an sRGB texture is written with encoding, any other stores
    // the shader's values as they are.
    SetSrgbWrite(target->GetTexture()->IsSrgb());
    SetViewportSize(target->GetWidth(), target->GetHeight());
    u32 flags = 0;
    if (clearColour)
        flags |= kClearTarget;
    if (clearDepth)
        flags |= kClearZBuffer;
    // The value doubles as the switch: zero means the stencil is not cleared at all.
    if (stencil != 0)
        flags |= kClearStencil;
    ClearBoundTargets(flags, PackPhaseColour(colour), depth, stencil);
}

// Copies between two colour surfaces, scaling when the rectangles differ. A null rectangle stands
// for the whole surface. Invalid surfaces and depth surfaces are skipped silently, so callers need
// not test for a target that was not created.
void RenderingDeviceDirectXPC::StretchRect(const GlRenderSurface& source, const TargetRect* sourceRect,
                                           const GlRenderSurface& destination,
                                           const TargetRect* destinationRect, bool linear)
{
    if (!HasDevice() || !source.IsValid() || !destination.IsValid() ||
        source.aspect != GlRenderSurface::kColour || destination.aspect != GlRenderSurface::kColour)
        return;
    const i32 from[4] = {sourceRect != nullptr ? sourceRect->left : 0,
                         sourceRect != nullptr ? sourceRect->top : 0,
                         sourceRect != nullptr ? sourceRect->right : static_cast<i32>(source.width),
                         sourceRect != nullptr ? sourceRect->bottom : static_cast<i32>(source.height)};
    const i32 to[4] = {
        destinationRect != nullptr ? destinationRect->left : 0,
        destinationRect != nullptr ? destinationRect->top : 0,
        destinationRect != nullptr ? destinationRect->right : static_cast<i32>(destination.width),
        destinationRect != nullptr ? destinationRect->bottom : static_cast<i32>(destination.height)};
    // Whatever was bound for drawing stays bound.
    GLint drawFramebuffer = 0;
    // Draw and read bindings are saved separately because they can differ, and the blit needs both
    // for itself.
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    m_targetFramebuffer.Blit(source, from, destination, to, linear);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
}

void RenderingDeviceDirectXPC::CopySceneRegion(i32 left, i32 top, i32 right, i32 bottom)
{
    const TargetRect rect{left, top, right, bottom};
    // The same rectangle on both sides means no scaling, so no filtering is asked for. The
    // coordinates are used as given; CopySceneRegionClamped is the entry that first fits them to
    // the render size.
    StretchRect(m_deviceTargets[kTargetSceneColour].surface, &rect, m_deviceTargets[kTargetExtra].surface,
                &rect, false);
}
