#include "effects/sfx/SFXContext.h"

#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXElementContext.h"
#include "effects/sfx/SFXElementDefinition.h"
#include "rendercore/thread/RenderFrameTiming.h"

#include <cstring>

SFXContext::SFXContext(u32 entityId, Entity* entity, const EntityTemplate* entityTemplate, u32 renderFlags,
                       bool embedded)
    : EntityRenderingContext(entityId, entity, renderFlags, entity == nullptr ? entityTemplate : nullptr),
      m_embedded(embedded)
{
}

SFXContext::~SFXContext()
{
    for (u32 i = 0; i < m_elementCount; ++i)
        delete m_elementContexts[i];
    delete[] m_elementContexts;
    if (m_definition != nullptr)
        m_definition->RemoveContext(this);
}

void SFXContext::Destroy()
{
    if (m_definition != nullptr)
        m_definition->RemoveContext(this);
    m_definition = nullptr;
    EntityRenderingContext::Destroy();
}

void SFXContext::BuildElementContexts(SFXDefinition* definition, const Matrix& placement, bool keepState,
                                      u8 preview)
{
    // Least form: the full builder comes with the effect playback.
    (void)placement;
    (void)keepState;
    (void)preview;
    if (m_definition == nullptr && definition != nullptr)
    {
        m_definition = definition;
        m_definition->AddContext(this);
    }
}

RenderTaskWriter SFXContext::BeginEffectCommand(u32 subCommand, u32 dataBytes)
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(
        &SFXContext::DispatchCommand, subCommand, RenderTaskWriter::kPointerBytes + dataBytes);
    writer.WritePointer(this);
    return writer;
}

void SFXContext::PostStart(u8 a, u8 skip)
{
    RenderTaskWriter writer = BeginEffectCommand(kSFXCommandStart, 2);
    writer.Write(a);
    writer.Write(skip);
}

void SFXContext::PostStop()
{
    BeginEffectCommand(kSFXCommandStop, 0);
}

void SFXContext::PostSpeedMultiplier(float multiplier)
{
    BeginEffectCommand(kSFXCommandSpeedMultiplier, 4).Write(multiplier);
}

void SFXContext::PostSpawnRateMultiplier(float multiplier)
{
    BeginEffectCommand(kSFXCommandSpawnRateMultiplier, 4).Write(multiplier);
}

void SFXContext::PostElementLocalColor(const char* element, const Vector& colour)
{
    (void)element;
    (void)colour;
}

void SFXContext::PostElementSpeedMultiplier(const char* element, float multiplier)
{
    (void)element;
    (void)multiplier;
}

void SFXContext::PostBreakLoop(const char* loop)
{
    (void)loop;
}

void SFXContext::PostActivateLoop(const char* loop)
{
    (void)loop;
}

void SFXContext::PostAdvanceTime(float seconds)
{
    BeginEffectCommand(kSFXCommandAdvanceTime, 4).Write(seconds);
}

void SFXContext::NotifyMeshTemplateChanged(const MeshTemplate& meshTemplate)
{
    (void)meshTemplate;
}

bool SFXContext::GetCurrentLocalBounds(BoundingBox4& out, u32 first, u32 second) const
{
    (void)out;
    (void)first;
    (void)second;
    return false;
}

void SFXContext::DispatchCommand(u32 subCommand, RenderTaskReader& reader)
{
    auto* context = reader.ReadPointer<SFXContext>();
    if (context != nullptr)
        context->ApplyCommand(subCommand, reader);
}

void SFXContext::ApplyCommand(u32 subCommand, RenderTaskReader& reader)
{
    switch (subCommand)
    {
    case kSFXCommandStart:
        (void)reader.Read<u8>();
        Start(reader.Read<u8>());
        break;
    case kSFXCommandStop:
        Stop();
        break;
    case kSFXCommandSpeedMultiplier:
        m_speedMultiplier = reader.Read<float>();
        break;
    case kSFXCommandSpawnRateMultiplier:
        (void)reader.Read<float>();
        break;
    case kSFXCommandAdvanceTime:
        (void)reader.Read<float>();
        break;
    default:
        break;
    }
}

void SFXContext::UpdateAll(const RenderFrameTiming& timing)
{
    (void)timing;
}

void SFXContext::OnFrameTiming(void* owner, const RenderFrameTiming& timing)
{
    (void)owner;
    UpdateAll(timing);
}

void SFXContext::Start(u8 skip)
{
    (void)skip;
    m_playing = 1;
}

void SFXContext::Stop()
{
    m_playing = 0;
}

void SFXContext::Restart()
{
    m_totalTime = 0.0f;
}

void SFXContext::Update(Time systemClock, float systemStep, Time gameClock, float gameStep,
                        Time gameplayClock, float gameplayStep)
{
    (void)systemClock;
    (void)systemStep;
    (void)gameClock;
    (void)gameStep;
    (void)gameplayClock;
    (void)gameplayStep;
}

void SFXContext::Draw(const Matrix& world, void* out, u32 flags, u32 passBits)
{
    (void)world;
    (void)out;
    (void)flags;
    (void)passBits;
}

void SFXContext::DrawWithMirror(bool mirrored, u32 flags, const Matrix& inverseLightView)
{
    (void)mirrored;
    (void)flags;
    (void)inverseLightView;
}

u32 SFXContext::GetDrawMask() const
{
    return 0;
}

bool SFXContext::DrawInCurrentPass(u32 flags)
{
    (void)flags;
    return false;
}

void SFXContext::FrameHook() {}

SFXElementContext* SFXContext::GetElementContext(u32 index) const
{
    return index < m_elementCount ? m_elementContexts[index] : nullptr;
}

void SFXContext::Register() {}

void SFXContext::Unregister() {}
