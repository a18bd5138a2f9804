#include "effects/particles/ParticleEntityRenderingContext.h"

#include "effects/particles/ParticleSpawner.h"
#include "effects/particles/ParticleSystem.h"
#include "effects/particles/ParticleSystemContext.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"

#include <cstring>
#include <new>

namespace
{
constexpr u32 kNewSystemBits =
    kParticleContextHasSystem | kParticleContextCastsShadow | kParticleContextSorted;
// Passes a particle system is not drawn in.
constexpr u32 kSkippedPassFlags = 0x11;
} // namespace

ParticleEntityRenderingContext::ParticleEntityRenderingContext(u32 entityId, Entity* entity,
                                                               u32 creationFlags,
                                                               const EntityTemplate* templateWithoutEntity)
    : EntityRenderingContext(entityId, entity, creationFlags, templateWithoutEntity),
      m_contextFlags(creationFlags)
{
}

void ParticleEntityRenderingContext::Destroy()
{
    // The render thread destroys the system with the context (ReleaseSelf),
    // its resource references with it.
    m_mainSystem = nullptr;
    EntityRenderingContext::Destroy();
}

bool ParticleEntityRenderingContext::GetCurrentLocalBounds(BoundingBox4& out, u32 first, u32 second) const
{
    (void)first;
    (void)second;
    // The main thread's handle: the mailbox is the one place both threads
    // may touch.
    return m_mainSystem != nullptr && m_mainSystem->GetBoundingBox(out);
}

void ParticleEntityRenderingContext::ReleaseSelf()
{
    if (m_system != nullptr)
        m_system->_DestroyNow();
    m_system = nullptr;
    EntityRenderingContext::ReleaseSelf();
}

void ParticleEntityRenderingContext::Draw(const Matrix& world, void* out, u32 flags, u32 value)
{
    (void)value;
    if (m_system == nullptr || (flags & kSkippedPassFlags) != 0)
        return;
    Vector colour(1.0f, 1.0f, 1.0f, 1.0f);
    if (out != nullptr)
        std::memcpy(&colour, out, sizeof(colour));
    // The active scene parameters tint every effect ("SFX color multiplier").
    const SceneParametersWrapper* scene = GetRendererSceneData().GetActiveSceneParameters();
    if (scene != nullptr)
        colour = Vector::Mul4(colour, scene->Post.SFXColorMultiplier);
    m_system->_Render(world, Vector::Mul4(GetLinearColorMultiplier(), colour));
}

void ParticleEntityRenderingContext::OnGridCellsUpdated()
{
    if (m_system != nullptr)
        m_system->_SetTransform(GetWorldMatrix());
}

void ParticleEntityRenderingContext::CreateSystem(const ParticleSystem& definition, const Matrix& world,
                                                  bool editor)
{
    // The previous system (and its resource references) goes on the render
    // thread when the new one arrives: its init call may not have run yet.
    m_mainSystem = nullptr;
    const u32 flags =
        (editor ? kParticleClockGameplay : 0u) | (m_contextFlags & kParticleContextNoOffscreenProcessing);
    auto* system =
        new (std::nothrow) ParticleSystemContext(definition, world, flags, GetMinimumQualityLevel());
    if (system == nullptr)
        return;
    m_mainSystem = system;
    ++m_systemsCreated;
    m_contextFlags &= ~kNewSystemBits;
    m_contextFlags |= kParticleContextHasSystem | kParticleContextSorted;
    if (system->GetMeshByte() != 0)
        m_contextFlags |= kParticleContextCastsShadow;
    BeginParticleCommand(kParticleContextCommandNewSystem, RenderTaskWriter::kPointerBytes)
        .WritePointer(system);
}

RenderTaskWriter ParticleEntityRenderingContext::BeginParticleCommand(u32 subCommand, u32 dataBytes)
{
    RenderTaskWriter writer =
        RenderTaskStream::BeginDeferredCall(&ParticleEntityRenderingContext::DispatchCommand, subCommand,
                                            RenderTaskWriter::kPointerBytes + dataBytes);
    writer.WritePointer(this);
    return writer;
}

void ParticleEntityRenderingContext::PostStartSpawning()
{
    BeginParticleCommand(kParticleContextCommandStartSpawning, 0);
}

void ParticleEntityRenderingContext::PostStopSpawning()
{
    BeginParticleCommand(kParticleContextCommandStopSpawning, 0);
}

void ParticleEntityRenderingContext::PostSpeedMultiplier(float multiplier)
{
    BeginParticleCommand(kParticleContextCommandSpeedMultiplier, 4).Write(multiplier);
}

void ParticleEntityRenderingContext::PostRateMultiplier(float multiplier)
{
    BeginParticleCommand(kParticleContextCommandRateMultiplier, 4).Write(multiplier);
}

void ParticleEntityRenderingContext::PostAddTime(float seconds)
{
    BeginParticleCommand(kParticleContextCommandAddTime, 4).Write(seconds);
}

void ParticleEntityRenderingContext::PostAttachedObject(ParticleSpawner* object)
{
    BeginParticleCommand(kParticleContextCommandAttachObject, RenderTaskWriter::kPointerBytes)
        .WritePointer(object);
}

void ParticleEntityRenderingContext::DispatchCommand(u32 subCommand, RenderTaskReader& reader)
{
    auto* context = reader.ReadPointer<ParticleEntityRenderingContext>();
    if (context != nullptr)
        context->ApplyCommand(subCommand, reader);
}

void ParticleEntityRenderingContext::ApplyCommand(u32 subCommand, RenderTaskReader& reader)
{
    switch (subCommand)
    {
    case kParticleContextCommandNewSystem:
    {
        auto* system = reader.ReadPointer<ParticleSystemContext>();
        // The previous system goes first, so that its pool block is gone
        // before the new one starts.
        if (m_system != nullptr)
            m_system->_DestroyNow();
        m_system = system;
        if (m_system != nullptr && m_system->GetMeshByte() != 0)
            m_creationFlags |= kRenderFlagCastsShadows;
        else
            m_creationFlags &= ~kRenderFlagCastsShadows;
        break;
    }
    case kParticleContextCommandStartSpawning:
        if (m_system != nullptr)
            m_system->_Start();
        break;
    case kParticleContextCommandStopSpawning:
        if (m_system != nullptr)
            m_system->_Stop();
        break;
    case kParticleContextCommandSpeedMultiplier:
    {
        const float multiplier = reader.Read<float>();
        if (m_system != nullptr)
            m_system->_SetSpeedMultiplier(multiplier);
        break;
    }
    case kParticleContextCommandRateMultiplier:
    {
        const float multiplier = reader.Read<float>();
        if (m_system != nullptr)
            m_system->SetLifeMultiplier(multiplier);
        break;
    }
    case kParticleContextCommandAddTime:
    {
        const float seconds = reader.Read<float>();
        if (m_system != nullptr)
            m_system->AddPendingTime(seconds);
        break;
    }
    case kParticleContextCommandAttachObject:
    {
        auto* spawner = reader.ReadPointer<ParticleSpawner>();
        if (m_system != nullptr)
            m_system->SetSpawner(spawner);
        break;
    }
    default:
        break;
    }
}
