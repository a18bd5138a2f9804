#include "effects/particles/ParticleEntityRenderingContext.h"

#include "effects/particles/ParticleSystem.h"
#include "effects/particles/ParticleSystemContext.h"

#include <new>

namespace
{
constexpr u32 kNewSystemBits =
    kParticleContextHasSystem | kParticleContextCastsShadow | kParticleContextSorted;
} // namespace

ParticleEntityRenderingContext::ParticleEntityRenderingContext(u32 entityId, Entity* entity,
                                                               u32 creationFlags,
                                                               const EntityTemplate* templateWithoutEntity)
    : EntityRenderingContext(entityId, entity, creationFlags, templateWithoutEntity),
      m_contextFlags(creationFlags)
{
}

ParticleEntityRenderingContext::~ParticleEntityRenderingContext()
{
    delete m_system;
}

void ParticleEntityRenderingContext::CreateSystem(const ParticleSystem& definition, const Matrix& world,
                                                  bool editor)
{
    auto* system =
        new (std::nothrow) ParticleSystemContext(definition, world, editor ? kParticleSystemEditorMode : 0u);
    if (system == nullptr)
        return;
    ++m_systemsCreated;
    m_contextFlags &= ~kNewSystemBits;
    m_contextFlags |= kParticleContextHasSystem | kParticleContextSorted;
    if (system->EmitsMesh())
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

void ParticleEntityRenderingContext::PostAttachedObject(const SafePointerRoot* object)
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
        delete m_system;
        m_system = system;
        break;
    }
    case kParticleContextCommandStartSpawning:
        if (m_system != nullptr)
            m_system->Start();
        break;
    case kParticleContextCommandStopSpawning:
        if (m_system != nullptr)
            m_system->StopSpawning();
        break;
    case kParticleContextCommandSpeedMultiplier:
    {
        const float multiplier = reader.Read<float>();
        if (m_system != nullptr)
            m_system->SetSpeedMultiplier(multiplier);
        break;
    }
    case kParticleContextCommandRateMultiplier:
    {
        const float multiplier = reader.Read<float>();
        if (m_system != nullptr)
            m_system->SetRateMultiplier(multiplier);
        break;
    }
    case kParticleContextCommandAddTime:
    {
        const float seconds = reader.Read<float>();
        if (m_system != nullptr)
            m_system->AddTime(seconds);
        break;
    }
    case kParticleContextCommandAttachObject:
        m_attached = reader.ReadPointer<const SafePointerRoot>();
        break;
    default:
        break;
    }
}
