#include "effects/sfx/SFXContext.h"

#include "effects/sfx/SFXDefinition.h"
#include "effects/sfx/SFXElementDefinition.h"

namespace
{
constexpr u32 kPointerBytes = RenderTaskWriter::kPointerBytes;
} // namespace

SFXContext::SFXContext(u32 entityId, Entity* entity, u32 creationFlags, SFXDefinition* definition, bool view,
                       const EntityTemplate* templateWithoutEntity)
    : EntityRenderingContext(entityId, entity, creationFlags, templateWithoutEntity),
      m_definition(definition), m_view(view)
{
    if (m_definition != nullptr)
        m_definition->AddContext(this);
}

SFXContext::~SFXContext()
{
    // A context deleted without Destroy (never handed over) leaves the list
    // here.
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

void SFXContext::BuildElementContexts(const Matrix& world, bool view)
{
    m_view = view;
    m_buildMatrix = world;
    ++m_buildCount;
    m_elementContexts.Clear();
    if (m_definition == nullptr)
        return;
    for (i32 i = 0; i < m_definition->GetElementCount(); ++i)
    {
        const SFXElementDefinition* element = m_definition->GetElement(i);
        m_elementContexts.Add(element != nullptr && element->IsEnabled() ? element : nullptr);
    }
}

const SFXElementDefinition* SFXContext::GetElementContext(i32 index) const
{
    return index >= 0 && index < m_elementContexts.Size() ? m_elementContexts[index] : nullptr;
}

void SFXContext::PostStart()
{
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(&SFXContext::DispatchCommand,
                                                                  kSFXContextCommandStart, kPointerBytes);
    writer.WritePointer(this);
}

void SFXContext::DispatchCommand(u32 subCommand, RenderTaskReader& reader)
{
    auto* context = reader.ReadPointer<SFXContext>();
    if (context != nullptr && subCommand == kSFXContextCommandStart)
        context->m_started = true;
}
