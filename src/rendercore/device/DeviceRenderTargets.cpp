// The desktop device's render-target set: its creation in a fixed order
// around every reset, its release, and the targets made for callers.
#include "core/log/GameConsole.h"
#include "rendercore/RenderingTarget.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"

#include <algorithm>
#include <atomic>
#include <new>

namespace
{
// The renderer's usage numbers: colour target, depth-stencil.
constexpr u32 kTargetsUsageRenderTarget = 1;
constexpr u32 kTargetsUsageDepthStencil = 2;

// One slot for the whole process: a later refusal replaces the earlier one. The release store
// pairs with the acquire loads in the creation functions.
std::atomic<u32> g_targetsRefusedFormat{0};
} // namespace

// Makes later creation of this format fail as if the GPU lacked it, so the fallbacks in
// CreateTargetSet run. With A2R10G10B10 refused, for example, the normal target becomes A8R8G8B8.
// Targets that already exist stay as they are until the set is next rebuilt.
void RenderingDeviceDirectXPC::RefuseTargetFormat(u32 format)
{
    g_targetsRefusedFormat.store(format, std::memory_order_release);
}

// Failures along the way are logged at most and never stop the sequence, so a device can end up
// with some entries of its table empty. Callers get no result to check.
void RenderingDeviceDirectXPC::CreateRenderTargets()
{
    if (!HasDevice())
        return;
    // Creation overwrites the table's pointers without releasing them, so a set that is still
    // alive has to go first or its textures would leak.
    if (m_renderTargetsCreated)
        ReleaseRenderTargets();
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "createresources");
    CreateDeviceObjects();
    // Set before the targets are made, so that a set which was only partly created still passes
    // the check in ReleaseRenderTargets and is freed.
    m_renderTargetsCreated = true;
    // The window's back buffer: what the frames draw into and present.
    const u32 width = m_presentParameters.BackBufferWidth;
    const u32 height = m_presentParameters.BackBufferHeight;
    if (!m_backBuffer.Create(width, height))
        GameConsole::PrintErrorMessage(kChannelRenderer, "The %ux%u back buffer cannot be created", width,
                                       height);
    // The frame fences are made when first issued; nothing to create here.
    if (!m_targetFramebuffer.Create())
        GameConsole::PrintErrorMessage(kChannelRenderer, "The render-target framebuffer cannot be created");
    CreateTargetSet();
}

// Does nothing without a device or a created set, so a second call in a row is harmless.
void RenderingDeviceDirectXPC::ReleaseRenderTargets()
{
    if (!HasDevice() || !m_renderTargetsCreated)
        return;
    ReleaseDeviceObjects();
    // The stages point at holders about to go.
    UnbindAllTextures();
    ReleaseTargetSet();
    m_backBuffer.Release();
    m_renderTargetsCreated = false;
}

// Both outputs are cleared first, so every failure leaves a null texture and an empty surface. On
// success the caller holds the texture's reference and must release it; the surface only repeats
// the GL name and owns nothing. The usage is ignored because the format alone decides the storage.
bool RenderingDeviceDirectXPC::CreateRenderTexture(RenderingTexture*& texture, GlRenderSurface& surface,
                                                   u32 width, u32 height, u32 usage, u32 format, bool srgb)
{
    (void)usage;
    texture = nullptr;
    surface = GlRenderSurface();
    if (!HasDevice() || format == g_targetsRefusedFormat.load(std::memory_order_acquire))
        return false;
    GlTargetFormat storage;
    if (!GlFindTargetFormat(format, storage))
        return false;
    const u32 name = GlCreateTargetTexture(storage, width, height, false);
    if (name == 0)
        return false;
    RenderingTexture* holder = new (std::nothrow) RenderingTexture;
    if (holder == nullptr)
    {
        // No holder owns the GL name yet, so it must be deleted by hand here.
        GlDeleteTexture(name);
        return false;
    }
    holder->SetHandle(name, GL_TEXTURE_2D, format, 0, srgb ? 1 : 0, 0);
    holder->width = width;
    holder->height = height;
    holder->levels = 1;
    texture = holder;
    // Same GL name as the holder's, so this surface is valid only as long as that texture lives.
    surface.name = name;
    surface.width = width;
    surface.height = height;
    surface.kind = GlRenderSurface::kTexture;
    surface.aspect = storage.aspect;
    return true;
}

// Hands out the table itself, not a copy. An entry is null after a release or when its creation
// failed, and a rebuild replaces the pointers, so they should not be kept across a reset.
RenderingTarget* const* RenderingDeviceDirectXPC::GetReducedTargets() const
{
    return m_reducedTargets;
}

// Adds no reference: the table keeps ownership. An id past the end gives null, the same answer as
// an entry that was never created.
RenderingTexture* RenderingDeviceDirectXPC::GetTargetTexture(u32 id) const
{
    return id < kDeviceTargetCount ? m_deviceTargets[id].texture : nullptr;
}

GlRenderSurface RenderingDeviceDirectXPC::GetTargetSurface(u32 id) const
{
    return id < kDeviceTargetCount ? m_deviceTargets[id].surface : GlRenderSurface();
}

// Overwrites the entry without releasing what it held, so it must be empty on entry.
bool RenderingDeviceDirectXPC::CreateDeviceTarget(DeviceTarget& target, u32 width, u32 height, u32 format,
                                                  bool srgb)
{
    GlTargetFormat storage;
    // The aspect is read only when the lookup succeeds. An unknown format counts as colour here
    // and is then rejected by the same lookup in CreateRenderTexture.
    const bool depth = GlFindTargetFormat(format, storage) && storage.aspect != GlRenderSurface::kColour;
    return CreateRenderTexture(target.texture, target.surface, width, height,
                               depth ? kTargetsUsageDepthStencil : kTargetsUsageRenderTarget, format, srgb);
}

// Makes a renderbuffer, which can be drawn to but not sampled, so the entry's texture stays null.
// It counts as D24S8 when checked against the refused format.
bool RenderingDeviceDirectXPC::CreateDepthSurface(DeviceTarget& target, u32 width, u32 height)
{
    target.texture = nullptr;
    target.surface = GlRenderSurface();
    if (g_targetsRefusedFormat.load(std::memory_order_acquire) == d3d::kFormatD24S8)
        return false;
    const u32 name = GlCreateDepthRenderbuffer(width, height);
    if (name == 0)
        return false;
    target.surface.name = name;
    target.surface.width = width;
    target.surface.height = height;
    // The kind also marks ownership: ReleaseDeviceTarget deletes by name only surfaces of this
    // kind.
    target.surface.kind = GlRenderSurface::kRenderbuffer;
    target.surface.aspect = GlRenderSurface::kDepthStencil;
    return true;
}

// A renderbuffer is deleted by its name, while a texture goes through its holder's reference and
// its surface is merely forgotten. The entry ends up empty, so releasing it again does nothing.
void RenderingDeviceDirectXPC::ReleaseDeviceTarget(DeviceTarget& target)
{
    if (target.surface.kind == GlRenderSurface::kRenderbuffer)
        GlDeleteRenderbuffer(target.surface.name);
    if (target.texture != nullptr)
        target.texture->Release();
    target.texture = nullptr;
    target.surface = GlRenderSurface();
}

// Index must be 0 or 1. On failure both the target slot and its view in the device table are left
// untouched, which after a release means empty.
void RenderingDeviceDirectXPC::SetReducedTarget(u32 index, u32 format, bool srgb)
{
    u32 width = 0;
    u32 height = 0;
    GetTargetSize(kTargetReducedSize, width, height);
    RenderingTexture* texture = nullptr;
    GlRenderSurface surface;
    if (!CreateRenderTexture(texture, surface, width, height, kTargetsUsageRenderTarget, format, srgb))
        return;
    RenderingTarget* target = new (std::nothrow) RenderingTarget;
    if (target == nullptr)
    {
        // The handle has not been detached yet, so the GL texture goes with its holder.
        texture->Release();
        return;
    }
    // The caller-style target takes the GL texture over; the holder made
    // for it goes.
    target->Attach(texture->DetachHandle(), format, srgb, width, height);
    texture->Release();
    m_reducedTargets[index] = target;
    // The phases reach the pair through the table, without a reference of
    // their own.
    DeviceTarget& view = m_deviceTargets[kTargetReduced0 + index];
    // Borrowed pointer: ReleaseTargetSet has to clear this entry before its general loop, or the
    // texture would be released once too often.
    view.texture = target->GetTexture();
    // Still correct after the handover, because the GL name moved to the new target unchanged.
    view.surface = surface;
}

// Expects an empty table. A target that fails leaves its entry empty and the rest are still
// attempted; only the normal and diffuse targets have a second format to try.
void RenderingDeviceDirectXPC::CreateTargetSet()
{
    const FrameConfiguration& frame = GetFrameConfiguration();
    const bool lowDynamicRange = frame.lowDynamicRange != 0;
    // The format and the sRGB flag go together: 8-bit targets are marked sRGB to spend their few
    // steps where the eye notices them, while half-float targets stay linear.
    const u32 hdrFormat = lowDynamicRange ? d3d::kFormatA8R8G8B8 : d3d::kFormatA16B16G16R16F;
    u32 renderWidth = 0;
    u32 renderHeight = 0;
    u32 backWidth = 0;
    u32 backHeight = 0;
    GetTargetSize(kTargetRenderSize, renderWidth, renderHeight);
    GetTargetSize(kTargetBackBufferSize, backWidth, backHeight);
    m_lightTargetSrgb = true;

    // Depth: a depth-stencil texture the passes can sample, or a plain depth
    // surface with a linear-depth colour target that the G-buffer writes
    // and the passes sample in its place.
    DeviceTarget& depthTexture = m_deviceTargets[kTargetDepthTexture];
    if (m_depthReadMode != kDepthReadNone)
    {
        // Only the surface is copied, so the main depth entry has no texture of its own and both
        // entries name one GL texture. The depth texture's entry is the one that frees it.
        if (CreateDeviceTarget(depthTexture, renderWidth, renderHeight, m_depthTextureFormat, false))
            m_deviceTargets[kTargetMainDepth].surface = depthTexture.surface;
    }
    else
    {
        CreateDepthSurface(m_deviceTargets[kTargetMainDepth], renderWidth, renderHeight);
        DeviceTarget& depthColour = m_deviceTargets[kTargetDepthColour];
        if (CreateDeviceTarget(depthColour, renderWidth, renderHeight, d3d::kFormatR32F, false))
        {
            // Two entries now hold this texture and each is released once in ReleaseTargetSet, so
            // the count must be two: one from creation, one from here.
            depthColour.texture->AddRef();
            depthTexture.texture = depthColour.texture;
            depthTexture.surface = depthColour.surface;
        }
    }
    // Attachments of a different size cannot share the main depth. Rendering at 1280x720 into a
    // 1920x1080 back buffer adds a 1920x1080 depth surface; with equal sizes the entry stays
    // empty.
    if (renderWidth != backWidth || renderHeight != backHeight)
        CreateDepthSurface(m_deviceTargets[kTargetScreenDepth], backWidth, backHeight);

    DeviceTarget& normal = m_deviceTargets[kTargetNormal];
    if (!CreateDeviceTarget(normal, renderWidth, renderHeight, d3d::kFormatA2R10G10B10, false))
    {
        GameConsole::PrintWarningMessage(kChannelRenderer,
                                         "This GPU doesn't support D3DFMT_A2R10G10B10 render "
                                         "target. Switching to D3DFMT_A8R8G8B8 mode");
        CreateDeviceTarget(normal, renderWidth, renderHeight, d3d::kFormatA8R8G8B8, false);
    }
    DeviceTarget& diffuse = m_deviceTargets[kTargetDiffuse];
    // Without independent bit depths the 64-bit format is never tried, since it could not be bound
    // beside the 32-bit targets. The same warning and fallback also cover a failed creation.
    if (!m_independentTargetBitDepths ||
        !CreateDeviceTarget(diffuse, renderWidth, renderHeight, d3d::kFormatA16B16G16R16F, false))
    {
        GameConsole::PrintWarningMessage(
            kChannelRenderer, "This GPU doesn't support independent render target depth. Switching to "
                              "D3DFMT_A8R8G8B8 mode for diffuse buffer");
        CreateDeviceTarget(diffuse, renderWidth, renderHeight, d3d::kFormatA8B8G8R8, false);
    }
    CreateDeviceTarget(m_deviceTargets[kTargetAux], renderWidth, renderHeight, d3d::kFormatA8R8G8B8, true);
    CreateDeviceTarget(m_deviceTargets[kTargetLight], renderWidth, renderHeight, d3d::kFormatA8R8G8B8, true);
    SetReducedTarget(0, hdrFormat, lowDynamicRange);
    SetReducedTarget(1, hdrFormat, lowDynamicRange);
    // A size of zero leaves both shadow entries empty.
    if (frame.shadowMapSize != 0)
    {
        CreateDeviceTarget(m_deviceTargets[kTargetShadowMap], frame.shadowMapSize, frame.shadowMapSize,
                           d3d::kFormatD16, false);
        CreateDeviceTarget(m_deviceTargets[kTargetShadowDummy], 1, 1, d3d::kFormatA8R8G8B8, false);
    }
    CreateDeviceTarget(m_deviceTargets[kTargetSceneColour], renderWidth, renderHeight, hdrFormat,
                       lowDynamicRange);
    if (frame.extraTarget != 0)
        CreateDeviceTarget(m_deviceTargets[kTargetExtra], renderWidth, renderHeight, hdrFormat,
                           lowDynamicRange);

    // The ambient cube: six faces the light probes draw, one level each.
    GlTargetFormat cubeStorage;
    GlFindTargetFormat(d3d::kFormatA8R8G8B8, cubeStorage);
    // CreateRenderTexture makes 2D textures only, so the cube repeats its steps here, including
    // the refused-format check. A refusal gives 0 and is handled like a failed creation.
    const u32 cube = g_targetsRefusedFormat.load(std::memory_order_acquire) == d3d::kFormatA8R8G8B8
                         ? 0
                         : GlCreateTargetTexture(cubeStorage, kAmbientCubeEdge, kAmbientCubeEdge, true);
    if (cube != 0)
    {
        RenderingTexture* holder = new (std::nothrow) RenderingTexture;
        if (holder == nullptr)
        {
            GlDeleteTexture(cube);
        }
        else
        {
            holder->SetHandle(cube, GL_TEXTURE_CUBE_MAP, d3d::kFormatA8R8G8B8, 1, 1, 0);
            holder->width = holder->height = kAmbientCubeEdge;
            holder->levels = 1;
            DeviceTarget& ambient = m_deviceTargets[kTargetAmbientCube];
            ambient.texture = holder;
            ambient.surface.name = cube;
            ambient.surface.width = ambient.surface.height = kAmbientCubeEdge;
            ambient.surface.kind = GlRenderSurface::kCubeFace;
        }
    }
}

// Order matters: the framebuffer lets go first, then borrowed entries are cleared, then the owned
// ones are released.
void RenderingDeviceDirectXPC::ReleaseTargetSet()
{
    // Nothing stays attached to a texture about to be deleted.
    if (m_targetFramebuffer.Framebuffer() != 0)
        glBindFramebuffer(GL_FRAMEBUFFER, m_frameFramebuffer);
    m_targetFramebuffer.Release();
    if (m_srgbWrite)
        glDisable(GL_FRAMEBUFFER_SRGB);
    // The main depth surface is the depth texture's when that exists.
    if (m_deviceTargets[kTargetMainDepth].surface.kind != GlRenderSurface::kRenderbuffer)
        m_deviceTargets[kTargetMainDepth].surface = GlRenderSurface();
    // The views are blanked without a release because the reduced targets own those textures.
    for (u32 i = 0; i < 2; ++i)
    {
        m_deviceTargets[kTargetReduced0 + i] = DeviceTarget();
        if (m_reducedTargets[i] != nullptr)
            m_reducedTargets[i]->Release();
        m_reducedTargets[i] = nullptr;
    }
    // Every texture pointer still in the table now stands for one reference, including the depth
    // colour that sits in two entries.
    for (DeviceTarget& target : m_deviceTargets)
        ReleaseDeviceTarget(target);
    // GL may hand out a deleted name again, so a remembered binding could be mistaken for a new
    // target.
    for (GlRenderSurface& surface : m_boundColour)
        surface = GlRenderSurface();
    m_boundDepth = GlRenderSurface();
    m_boundForeignBackBuffer = false;
    m_srgbWrite = false;
    m_pingPong = false;
    m_copyToBackBuffer = false;
    m_backBufferDepthActive = false;
}
