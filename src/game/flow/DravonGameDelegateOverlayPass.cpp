// The tactical-view overlay pass: the overlay entities out of the gathered
// list and back, the render-thread phases around their drawing, and the
// overlay target's life with the renderer's targets.
#include "app/config/LUAConfigHelper.h"
#include "core/log/GameConsole.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/shelter/DravonScene.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/RenderingTarget.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlTextureFormats.h"
#include "renderer/VornexRenderer.h"
#include "renderer/post/ChainDecisions.h"
#include "scene/EntityManager.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/entities/Entity.h"

namespace
{
constexpr Vector kOverlayPassWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kOverlayPassClearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
constexpr float kOverlayPassClearDepth = 1.0f;
// Delegate pointer, phase's facts: scene running (u32), first setting.
constexpr u32 kOverlayPassPayloadBytes = RenderTaskWriter::kPointerBytes + 4 + 4;
} // namespace

void DravonGameDelegate::RenderBeforeScene(BaseCamera* camera, u32 sceneFlags)
{
    (void)camera;
    TakeOverlayEntities(GetEntityManager().GetVisibleEntities(), sceneFlags);
}

void DravonGameDelegate::RenderAfterScene(BaseCamera* camera, u32 sceneFlags)
{
    (void)camera;
    (void)sceneFlags;
    ReturnOverlayEntities(GetEntityManager().GetVisibleEntities());
}

void DravonGameDelegate::TakeOverlayEntities(Dynarray<Entity*>& entities, u32 passFlags)
{
    // Empty between frames; what a frame without its after-scene half left
    // may be gone since, and is forgotten rather than given back.
    m_overlayEntities.Clear();
    PostOverlayPhase(kOverlayPhaseBegin);
    DebugDrawQueue* queue = GetDebugDrawQueue();
    // The walk keeps both lists' counts to itself and sets them at the end:
    // the overlay list is only grown (doubling) when it is full.
    Dynarray<Entity*>& overlay = m_overlayEntities;
    Entity** gathered = entities.begin();
    i32 size = entities.Size();
    i32 taken = overlay.Size();
    i32 index = 0;
    while (index < size)
    {
        Entity* entity = gathered[index];
        if (entity == nullptr || !entity->IsVisibleInTacticalView())
        {
            ++index;
            continue;
        }
        if (queue != nullptr)
        {
            if (EntityRenderingContext* context = entity->GetRenderingContext())
                queue->DrawDebugObject(context, entity->GetGlobalLocationMatrix(), kOverlayPassWhite,
                                       passFlags | kOverlayDrawFlag);
        }
        if (taken == overlay.MaxSize)
        {
            overlay.SetSize(taken);
            // Should the overlay list fail to grow, the entity stays in the
            // engine's list and is drawn by the scene pass as any other.
            if (overlay.Add(entity) < 0)
            {
                ++index;
                continue;
            }
            ++taken;
        }
        else
        {
            overlay.Data[taken++] = entity;
        }
        // The last entry fills the gap; the same position is examined again.
        gathered[index] = gathered[--size];
    }
    overlay.SetSize(taken);
    entities.SetSize(size);
    PostOverlayPhase(kOverlayPhaseEnd);
}

void DravonGameDelegate::ReturnOverlayEntities(Dynarray<Entity*>& entities)
{
    // Should the engine's list fail to grow, the entities are lost to this
    // frame's later passes only: the list is gathered anew every frame.
    entities.Append(m_overlayEntities.begin(), m_overlayEntities.Size());
    m_overlayEntities.Clear();
}

void DravonGameDelegate::PostOverlayPhase(u32 phase)
{
    OverlayFrameFacts facts;
    if (phase == kOverlayPhaseBegin)
    {
        facts.sceneRunning = GetRunningDravonScene() != nullptr;
        facts.firstIntSetting = LUAConfigHelper::GetInstance().GetIntSetting(0);
    }
    if (m_overlayPhasePoster != nullptr)
    {
        m_overlayPhasePoster(*this, phase, facts);
        return;
    }
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(&DravonGameDelegate::RenderOverlayPhase,
                                                                  phase, kOverlayPassPayloadBytes);
    writer.WritePointer(this);
    writer.Write(static_cast<u32>(facts.sceneRunning ? 1 : 0));
    writer.Write(facts.firstIntSetting);
}

void DravonGameDelegate::RenderOverlayPhase(u32 phase, RenderTaskReader& reader)
{
    DravonGameDelegate* self = reader.ReadPointer<DravonGameDelegate>();
    OverlayFrameFacts facts;
    facts.sceneRunning = reader.Read<u32>() != 0;
    facts.firstIntSetting = reader.Read<u32>();
    if (self != nullptr)
        self->RunOverlayPhase(phase, facts);
}

void DravonGameDelegate::RunOverlayPhase(u32 phase, const OverlayFrameFacts& facts)
{
    RenderSideFrameState& frame = GetVornexRenderer().MutableFrameState();
    if (phase == kOverlayPhaseBegin)
    {
        m_renderSideFacts = facts;
        RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
        if (m_overlayTarget != nullptr && device.HasDevice())
            device.BeginRenderTarget(m_overlayTarget, nullptr, true, kOverlayPassClearColour, 0, true,
                                     kOverlayPassClearDepth);
        m_savedColourMultiplier = frame.colourMultiplier;
        frame.colourMultiplier = kOverlayPassWhite;
    }
    else if (phase == kOverlayPhaseEnd)
    {
        // The overlay target stays bound until the scene pass binds its own.
        frame.colourMultiplier = m_savedColourMultiplier;
    }
}

// ---- The overlay target ----

void DravonGameDelegate::OnRenderTargetsCreated(u32 targetWidth, u32 targetHeight, u32 backBufferWidth,
                                                u32 backBufferHeight)
{
    LuaGameDelegate::OnRenderTargetsCreated(targetWidth, targetHeight, backBufferWidth, backBufferHeight);
    CreateOverlayTarget();
}

void DravonGameDelegate::OnRenderTargetsReleased()
{
    ReleaseOverlayTarget();
    LuaGameDelegate::OnRenderTargetsReleased();
}

void DravonGameDelegate::CreateOverlayTarget()
{
    ReleaseOverlayTarget();
    VornexRenderer& renderer = GetVornexRenderer();
    const bool lowQuality = renderer.GetRenderSettings().graphicsQualityLevel < kChainLowSpecBelowQuality;
    const u32 format = lowQuality ? kTextureFormatA4R4G4B4 : d3d::kFormatA8R8G8B8;
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    RenderingTarget* target =
        device.CreateRenderTarget(format, false, RenderingDeviceBase::kTargetReducedSize);
    if (target == nullptr)
        return;
    // A holder the device could not give a texture (no device, a zero
    // size, a refused format) would be drawn into as the back buffer: the
    // pass then runs without a target, as before the targets exist.
    if (target->GetSurface() == 0)
    {
        target->Release();
        GameConsole::PrintWarningMessage(kChannelRenderer, "Overlay target could not be created [format %u]",
                                         format);
        return;
    }
    m_overlayTarget = target;
    GameConsole::PrintMessage(kLogDefault, kChannelRenderer, "Overlay target created [%u x %u, format %u]",
                              m_overlayTarget->GetWidth(), m_overlayTarget->GetHeight(), format);
}

void DravonGameDelegate::ReleaseOverlayTarget()
{
    if (m_overlayTarget == nullptr)
        return;
    m_overlayTarget->Release();
    m_overlayTarget = nullptr;
    GameConsole::PrintMessage(kLogDefault, kChannelRenderer, "Overlay target released");
}
